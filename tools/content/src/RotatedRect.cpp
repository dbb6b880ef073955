/*
 * Does the geometry of turned rectangles. Corners rotates the half sides into image coordinates,
 * and Bounds and Overlaps build on it, while Contains goes the other way and rotates the point
 * into the rectangle's frame.
 */
#include "RotatedRect.h"

#include <algorithm>
#include <cmath>

namespace twinspot::content {

namespace {

// Projects the corners on an axis and returns the covered interval.
void Project(const std::array<Vec2, 4>& corners, Vec2 axis, double& low, double& high) {
    low = high = corners[0].x * axis.x + corners[0].y * axis.y;
    for (const auto& c : corners) {
        const double p = c.x * axis.x + c.y * axis.y;
        low = std::min(low, p);
        high = std::max(high, p);
    }
}

}  // namespace

std::array<Vec2, 4> RotatedRect::Corners() const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double hw = width / 2.0;
    const double hh = height / 2.0;
    const auto at = [&](double u, double v) { return Vec2{centre.x + u * c - v * s, centre.y + u * s + v * c}; };
    return {at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)};
}

bool RotatedRect::Contains(Vec2 point) const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    // Rotates the offset back by angle, so that a plain comparison with the half sides is enough.
    // Points on the edge count as inside.
    const double u = dx * c + dy * s;
    const double v = -dx * s + dy * c;
    return std::abs(u) <= width / 2.0 && std::abs(v) <= height / 2.0;
}

bool RotatedRect::Overlaps(const RotatedRect& other, double gap) const {
    // Each rectangle takes half the gap: with gap 10, two upright ones 8 apart side by side count
    // as overlapping.
    const auto a = Grown(gap / 2.0).Corners();
    const auto b = other.Grown(gap / 2.0).Corners();
    // Separating axis test: two convex shapes are apart exactly when their projections are
    // disjoint along some edge normal. A rectangle has two such directions, so four axes decide
    // it.
    const Vec2 axes[4] = {{std::cos(angle), std::sin(angle)},
                          {-std::sin(angle), std::cos(angle)},
                          {std::cos(other.angle), std::sin(other.angle)},
                          {-std::sin(other.angle), std::cos(other.angle)}};
    for (const auto& axis : axes) {
        double aLow = 0.0;
        double aHigh = 0.0;
        double bLow = 0.0;
        double bHigh = 0.0;
        Project(a, axis, aLow, aHigh);
        Project(b, axis, bLow, bHigh);
        // Strict comparisons, so rectangles that just touch overlap.
        if (aHigh < bLow || bHigh < aLow) {
            return false;
        }
    }
    return true;
}

// The margin counts on both sides: width 20 with margin 3 becomes 26.
RotatedRect RotatedRect::Grown(double margin) const {
    return {centre, width + 2.0 * margin, height + 2.0 * margin, angle};
}

std::array<double, 4> RotatedRect::Bounds() const {
    const auto corners = Corners();
    std::array<double, 4> b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        b[0] = std::min(b[0], c.x);
        b[1] = std::min(b[1], c.y);
        b[2] = std::max(b[2], c.x);
        b[3] = std::max(b[3], c.y);
    }
    return b;
}

}  // namespace twinspot::content
