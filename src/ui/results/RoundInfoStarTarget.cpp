#include "ui/results/RoundInfoStarTarget.h"

#include "ui/gameplay/UiRoundInfo.h"

namespace twinspot {

Vector3 RoundInfoStarTarget::StarPos() const { return _roundInfo.StarPos(); }

float RoundInfoStarTarget::StarRotate() const { return _roundInfo.StarRotate(); }

void RoundInfoStarTarget::SetActiveStar() { _roundInfo.SetActiveStar(); }

} // namespace twinspot
