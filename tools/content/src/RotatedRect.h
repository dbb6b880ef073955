#pragma once

#include <array>

namespace twinspot::content {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

// A rectangle turned about its centre, in image pixels with the origin at the top-left corner and
// y pointing down. angle is in radians as drawn (positive turns clockwise on screen).
struct RotatedRect {
    Vec2 centre;
    double width = 0.0;
    double height = 0.0;
    double angle = 0.0;

    std::array<Vec2, 4> Corners() const;
    bool Contains(Vec2 point) const;
    // True when the two rectangles, each grown by gap/2 on every side, share any point.
    bool Overlaps(const RotatedRect& other, double gap = 0.0) const;
    // The rectangle grown by margin on every side.
    RotatedRect Grown(double margin) const;
    // Axis-aligned bounds: min x, min y, max x, max y.
    std::array<double, 4> Bounds() const;
};

}  // namespace twinspot::content
