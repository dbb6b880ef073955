#pragma once

#include "ui/results/IRoundStarTarget.h"

namespace twinspot {

class UiRoundInfo;

// The round indicator as the completion overlay's star target.
class RoundInfoStarTarget final : public IRoundStarTarget {
public:
    explicit RoundInfoStarTarget(UiRoundInfo& roundInfo) : _roundInfo(roundInfo) {}

    Vector3 StarPos() const override;
    float StarRotate() const override;
    void SetActiveStar() override;

private:
    UiRoundInfo& _roundInfo;
};

} // namespace twinspot
