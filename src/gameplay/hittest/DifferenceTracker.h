#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

enum class OverlapStatus : std::int32_t {
    Found = 0,
    Doubled = 1,
    NotFound = 2
};

struct OverlapResult {
    OverlapStatus status = OverlapStatus::NotFound;
    std::optional<Point> point; // the difference found, only for Found
};

// The difference lists of the picture being played, in image pixels: every difference, and those the
// player has not found yet. Decides what a tap at an image-pixel position hits.
class DifferenceTracker {
public:
    // Stored fractions to image pixels of an image of the given size.
    static Point FixPointRelative(const Point& stored, Vector2 imageSize);

    // Starts a picture: both lists get the converted points in stored order.
    void SetPicture(const std::vector<Point>& storedPoints, Vector2 imageSize);
    void Clear();

    bool IsPixelInsidePoint(Vector2 pixel, const Point& point, float touchRadius) const;
    // Of the differences the touch circle reaches, the one with the nearest centre decides (the earlier
    // on a tie): Found when still open (it is then closed), Doubled when already found; NotFound else.
    OverlapResult TryOverlap(Vector2 pixel, float touchRadius);

    const std::vector<Point>& AllPoints() const { return _allPoints; }
    const std::vector<Point>& ClosedPoints() const { return _closedPoints; }

private:
    std::vector<Point> _allPoints;
    std::vector<Point> _closedPoints;
};

} // namespace twinspot
