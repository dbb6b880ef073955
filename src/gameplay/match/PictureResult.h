#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

struct DifferencePoint {
    // True once the player found that difference.
    bool IsOpen = false;
};

// The player's outcome on one picture of the current round.
struct PictureResult {
    const twinspot::PictureData* PictureData = nullptr;
    // One per difference, indexed by its number; all closed when the round starts.
    std::vector<DifferencePoint> DifferencePoints;
    std::int32_t StarsCollected = 0;

    bool IsCompleted() const {
        return std::all_of(DifferencePoints.begin(), DifferencePoints.end(),
                           [](const DifferencePoint& p) { return p.IsOpen; });
    }
};

} // namespace twinspot
