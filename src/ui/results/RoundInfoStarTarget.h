#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/results/IRoundStarTarget.h"

namespace twinspot {

class UiRoundInfo;

// The round indicator as the completion overlay's star target. Lives beside the indicator.
class RoundInfoStarTarget final : public ComponentOf<RoundInfoStarTarget>, public IRoundStarTarget {
public:
    void SetRoundInfo(UiRoundInfo* roundInfo);

    Vector3 StarPos() const override;
    float StarRotate() const override;
    void SetActiveStar() override;

private:
    Ref<UiRoundInfo> _roundInfo;
};

} // namespace twinspot
