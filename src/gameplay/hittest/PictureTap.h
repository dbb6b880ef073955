#pragma once

#include <optional>

#include "core/utils/Vector2.h"

namespace twinspot {

// A tap on one of the current picture's images, as the screen maps it.
struct PictureTap {
    Vector2 screenPosition;
    // The position in image pixels of the first image; empty when it cannot be mapped into the image
    // element's plane (such a tap counts as a miss).
    std::optional<Vector2> pixel;
    // The radius of the touch circle, in image pixels.
    float touchRadius = 0.0f;
    // The tap lies beside the drawn image, on the frame around it: it may still reach a difference at
    // the picture's edge, but one that reaches none is no miss.
    bool onFrame = false;
};

} // namespace twinspot
