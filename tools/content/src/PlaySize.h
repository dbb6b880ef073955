#pragma once

#include <algorithm>

#include "PictureRecord.h"

namespace twinspot::content {

// How large a difference must be, worked out from the size a picture is played at.
//
// The game lays out a 1080 x 1920 (portrait) reference screen. A landscape (Horizontal) pair is shown
// as two image elements of 1040 x 660 reference units stacked one above the other, a portrait
// (Vertical) pair as two elements of 530 x 720 side by side; an image keeps its aspect ratio inside its
// element, so a 1280 x 960 image plays at 880 x 660 units and a 960 x 1280 one at 530 x 707. We take the
// touch diameter as 60 reference units (about 3.7 mm on a 6-inch 1080 x 1920 phone: the spread of a
// deliberate fingertip tap; the hit test adds its own 100-image-pixel touch radius on top). Every
// difference area is at least 1.5 touch diameters on its shorter side at play size.
constexpr double TOUCH_DIAMETER = 60.0;
constexpr double MIN_AREA_TOUCH_DIAMETERS = 1.5;
constexpr double HORIZONTAL_ELEMENT_WIDTH = 1040.0;
constexpr double HORIZONTAL_ELEMENT_HEIGHT = 660.0;
constexpr double VERTICAL_ELEMENT_WIDTH = 530.0;
constexpr double VERTICAL_ELEMENT_HEIGHT = 720.0;

constexpr int HORIZONTAL_WIDTH = 1280;
constexpr int HORIZONTAL_HEIGHT = 960;
constexpr int VERTICAL_WIDTH = 960;
constexpr int VERTICAL_HEIGHT = 1280;

// Reference units per image pixel when the image is played.
inline double PlayScale(Orientation orientation, int imageWidth, int imageHeight) {
    const bool horizontal = orientation == Orientation::Horizontal;
    const double elementWidth = horizontal ? HORIZONTAL_ELEMENT_WIDTH : VERTICAL_ELEMENT_WIDTH;
    const double elementHeight = horizontal ? HORIZONTAL_ELEMENT_HEIGHT : VERTICAL_ELEMENT_HEIGHT;
    return std::min(elementWidth / imageWidth, elementHeight / imageHeight);
}

// The smallest side of a difference area, in image pixels.
inline double MinAreaSide(Orientation orientation, int imageWidth, int imageHeight) {
    return MIN_AREA_TOUCH_DIAMETERS * TOUCH_DIAMETER / PlayScale(orientation, imageWidth, imageHeight);
}

}  // namespace twinspot::content
