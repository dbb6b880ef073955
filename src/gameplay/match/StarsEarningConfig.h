#pragma once

#include <cstdint>

namespace twinspot {

// How many stars the player earns per find and per completed picture.
struct StarsEarningConfig {
    std::int32_t StarsPerFoundDifference = 2;
    std::int32_t StarsPerCompletedPicture = 10;
};

} // namespace twinspot
