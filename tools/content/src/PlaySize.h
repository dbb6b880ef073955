#pragma once

#include "PictureRecord.h"

namespace twinspot::content {

// How large a difference must be, worked out from the size a picture is played at.
//
// The game lays out a 1080 x 1920 (portrait) reference screen. A landscape (Horizontal) pair is shown
// as two images stacked one above the other, each about 1040 reference units wide; a portrait
// (Vertical) pair as two images side by side, each about 530 units wide. We take the touch diameter as
// 60 reference units (about 3.7 mm on a 6-inch 1080 x 1920 phone: the spread of a deliberate fingertip
// tap; the hit test adds its own 100-image-pixel touch radius on top). Every difference area is at
// least 1.5 touch diameters on its shorter side at play size.
constexpr double TOUCH_DIAMETER = 60.0;
constexpr double MIN_AREA_TOUCH_DIAMETERS = 1.5;
constexpr double HORIZONTAL_PLAY_WIDTH = 1040.0;
constexpr double VERTICAL_PLAY_WIDTH = 530.0;

constexpr int HORIZONTAL_WIDTH = 1280;
constexpr int HORIZONTAL_HEIGHT = 960;
constexpr int VERTICAL_WIDTH = 960;
constexpr int VERTICAL_HEIGHT = 1280;

// The smallest side of a difference area, in image pixels.
inline double MinAreaSide(Orientation orientation, int imageWidth) {
    const double playWidth = orientation == Orientation::Horizontal ? HORIZONTAL_PLAY_WIDTH : VERTICAL_PLAY_WIDTH;
    return MIN_AREA_TOUCH_DIAMETERS * TOUCH_DIAMETER * imageWidth / playWidth;
}

}  // namespace twinspot::content
