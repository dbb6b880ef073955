/*
 * Tests whether a touch circle meets a rotated rectangle. TestCircleRect computes the corners,
 * checks whether the circle's centre lies inside, and otherwise tests the circle against each
 * edge. Both steps are needed: a small circle deep inside reaches no edge, and one centred outside
 * may still overlap an edge.
 */
#include "gameplay/hittest/CollisionUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace twinspot {
namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Equal up to float rounding, relative to the size of the values.
bool Approximately(float a, float b) {
    // The tiny floor keeps the tolerance above zero, so two zeros pass the strict comparison.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

} // namespace

CollisionUtils::Corners CollisionUtils::CalculateBounds(Vector2 centre, float width, float height, float rotation) {
    const float r = rotation * DEG_TO_RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Turns an offset from the centre: at 90 degrees, (1, 0) becomes about (0, 1).
    auto turned = [&](float u, float v) { return centre + Vector2{u * c - v * s, u * s + v * c}; };
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    return {turned(-hw, hh), turned(hw, hh), turned(hw, -hh), turned(-hw, -hh)};
}

bool CollisionUtils::IsPointInRectangle(Vector2 point, const Corners& corners) {
    const Vector2 a = corners[0];
    const Vector2 ab = a - corners[1];
    const Vector2 ad = a - corners[3];
    if (Dot(ab, ab) == 0.0f || Dot(ad, ad) == 0.0f) {
        return false; // a flat rectangle has no inside; its edges are tested as segments
    }
    const Vector2 ap = a - point;
    const float alongB = Dot(ap, ab);
    const float alongD = Dot(ap, ad);
    // Each projection must lie between zero and the squared side. On a side of length 4, a point 1
    // along from the corner gives 4, within 0 to 16.
    return alongB >= 0.0f && alongB <= Dot(ab, ab) && alongD >= 0.0f && alongD <= Dot(ad, ad);
}

bool CollisionUtils::IsLineIntersectCircle(Vector2 centre, float radius, Vector2 start, Vector2 end) {
    if (Distance(centre, start) <= radius || Distance(centre, end) <= radius) {
        return true;
    }
    const Vector2 segment = end - start;
    const float lengthSquared = Dot(segment, segment);
    if (lengthSquared == 0.0f) {
        return false; // a degenerate edge is only its end points, tested above
    }
    const float t = Dot(centre - start, segment) / lengthSquared;
    const Vector2 foot = start + segment * t;
    // t is not clamped, so the foot may lie beyond an end. On a segment from 0 to 10, a foot at 12
    // gives 12 + 2 = 14, not 10, and is rejected.
    const bool onSegment = Approximately(Distance(start, foot) + Distance(foot, end), Distance(start, end));
    return onSegment && Distance(centre, foot) <= radius;
}

bool CollisionUtils::TestCircleRect(Vector2 circleCentre, float radius, Vector2 rectCentre, float width,
                                    float height, float rotation) {
    const Corners corners = CalculateBounds(rectCentre, width, height, rotation);
    if (IsPointInRectangle(circleCentre, corners)) {
        return true;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (IsLineIntersectCircle(circleCentre, radius, corners[i], corners[(i + 1) % corners.size()])) {
            return true;
        }
    }
    return false;
}

} // namespace twinspot
