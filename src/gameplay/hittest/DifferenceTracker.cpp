/*
 * Finds which difference of a picture a touch hits and remembers which are still to be found.
 * SetPicture must come first, as it scales the stored points to pixels and fills both lists.
 * TryOverlap searches _allPoints but takes hits out of _closedPoints, which is how it tells a
 * repeated touch from a miss.
 */
#include "gameplay/hittest/DifferenceTracker.h"

#include <algorithm>
#include <cmath>

#include "gameplay/hittest/CollisionUtils.h"

namespace twinspot {

Point DifferenceTracker::FixPointRelative(const Point& stored, Vector2 imageSize) {
    Point pixel = stored;
    // Stored values are fractions of the image: 0.5 on an 800 pixel width becomes 400.
    pixel.Center = {stored.Center.x * imageSize.x, stored.Center.y * imageSize.y};
    pixel.Width = stored.Width * imageSize.x;
    pixel.Height = stored.Height * imageSize.y;
    return pixel;
}

void DifferenceTracker::SetPicture(const std::vector<Point>& storedPoints, Vector2 imageSize) {
    Clear();
    for (const Point& stored : storedPoints) {
        _allPoints.push_back(FixPointRelative(stored, imageSize));
    }
    _closedPoints = _allPoints;
}

void DifferenceTracker::Clear() {
    _allPoints.clear();
    _closedPoints.clear();
}

bool DifferenceTracker::IsPixelInsidePoint(Vector2 pixel, const Point& point, float touchRadius) const {
    return CollisionUtils::TestCircleRect(pixel, touchRadius, point.Center, point.Width, point.Height,
                                          point.Rotation);
}

OverlapResult DifferenceTracker::TryOverlap(Vector2 pixel, float touchRadius) {
    const Point* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Point& point : _allPoints) {
        if (!IsPixelInsidePoint(pixel, point, touchRadius)) {
            continue;
        }
        const float distance = std::hypot(point.Center.x - pixel.x, point.Center.y - pixel.y);
        // The strict comparison keeps the earlier point on a tie.
        if (!nearest || distance < nearestDistance) {
            nearest = &point;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        return {};
    }
    // Matched by Number, so numbers must be unique within a picture.
    auto open = std::find_if(_closedPoints.begin(), _closedPoints.end(),
                             [&](const Point& p) { return p.Number == nearest->Number; });
    if (open == _closedPoints.end()) {
        return {OverlapStatus::Doubled, std::nullopt};
    }
    // Copied before the erase, which invalidates the iterator.
    OverlapResult result{OverlapStatus::Found, *open};
    _closedPoints.erase(open);
    return result;
}

} // namespace twinspot
