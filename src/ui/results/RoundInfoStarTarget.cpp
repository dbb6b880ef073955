/*
 * Forwards each call to the round indicator; while none is set, it answers with a default position
 * and zero rotation, and lighting the star does nothing.
 */
#include "ui/results/RoundInfoStarTarget.h"

#include "ui/gameplay/UiRoundInfo.h"

namespace twinspot {

Vector3 RoundInfoStarTarget::StarPos() const { return _roundInfo ? _roundInfo->StarPos() : Vector3{}; }

float RoundInfoStarTarget::StarRotate() const { return _roundInfo ? _roundInfo->StarRotate() : 0.0f; }

void RoundInfoStarTarget::SetActiveStar() {
    if (_roundInfo) {
        _roundInfo->SetActiveStar();
    }
}

void RoundInfoStarTarget::SetRoundInfo(UiRoundInfo* roundInfo) { _roundInfo = roundInfo; }

} // namespace twinspot
