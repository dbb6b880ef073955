#pragma once

#include <cmath>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// Tells a tap from a swipe or pan: a release counts as a tap when it is at most SWIPE_DETECTION_LEN
// screen pixels from the last press. A release without a press compares with the last remembered one.
class TapDetector {
public:
    static constexpr float SWIPE_DETECTION_LEN = 40.0f;

    void OnPress(Vector2 screenPosition) { _pressPosition = screenPosition; }

    bool IsTapOnRelease(Vector2 screenPosition) const {
        return std::hypot(screenPosition.x - _pressPosition.x, screenPosition.y - _pressPosition.y) <=
               SWIPE_DETECTION_LEN;
    }

private:
    Vector2 _pressPosition;
};

} // namespace twinspot
