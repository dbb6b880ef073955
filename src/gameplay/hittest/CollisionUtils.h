#pragma once

#include <array>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// Geometry of the hit test: touch circles against rotated rectangles, in image pixels.
class CollisionUtils {
public:
    using Corners = std::array<Vector2, 4>;

    // Corners of a rectangle turned counter-clockwise by `rotation` degrees about its centre, in the
    // order top-left, top-right, bottom-right, bottom-left of the unturned rectangle.
    static Corners CalculateBounds(Vector2 centre, float width, float height, float rotation);
    // Inside or on the edge of the rectangle given by its corners.
    static bool IsPointInRectangle(Vector2 point, const Corners& corners);
    static bool IsLineIntersectCircle(Vector2 centre, float radius, Vector2 start, Vector2 end);
    static bool TestCircleRect(Vector2 circleCentre, float radius, Vector2 rectCentre, float width, float height,
                               float rotation);
};

} // namespace twinspot
