#pragma once

#include <vector>

#include "gameplay/hittest/DifferenceTracker.h"
#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// What the playing state needs of the gameplay screen: where a pointer is and what a tap there hits.
// The screen keeps the current picture's difference lists (it rebuilds them on every picture switch).
class IGameplayScreen {
public:
    virtual ~IGameplayScreen() = default;

    // True when the topmost UI element under the screen position is one of the two current images.
    virtual bool IsOverImage(Vector2 screenPosition) const = 0;
    // The verdict for a tap at the screen position; a Found difference is marked on both images and
    // closed, and its point is returned.
    virtual OverlapResult TryOverlap(Vector2 screenPosition) = 0;
    // The differences of the current picture the player has not found yet, in image pixels.
    virtual const std::vector<Point>& ClosedPoints() const = 0;
};

} // namespace twinspot
