#pragma once

#include <cstdint>

namespace twinspot {

// What the end of a match needs of the level controller.
class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;

    // Coins granted for completing a level.
    virtual std::int32_t CompleteCoinReward() const = 0;
    // The frontier level: the number of completed levels.
    virtual std::int32_t LastLevelNum() const = 0;
};

} // namespace twinspot
