#pragma once

#include <cstddef>
#include <vector>

#include "core/utils/Vector2.h"

namespace twinspot {

// What a point past either end of a path is.
enum class EndOfPath {
    // The path starts again from its beginning (and runs backwards from its end before its start).
    Loop,
    // The point stays at the nearest end.
    Stop,
};

// A path along a chain of cubic Bezier segments: anchor, handle, handle, anchor, handle, handle, anchor
// (3 n + 1 points for n segments). Points are found by the distance travelled along the path or by time,
// the share of the whole length from 0 at the start to 1 at the end, so that equal steps of time are
// equal steps along the path. The lengths are measured once, when the path is made; queries allocate
// nothing. Points after the last whole segment are ignored; a path without a segment is its first point
// (or the origin when it has none).
class CurvePath {
public:
    static constexpr int DEFAULT_SAMPLES_PER_SEGMENT = 32;

    CurvePath() = default;
    explicit CurvePath(std::vector<Vector2> points, int samplesPerSegment = DEFAULT_SAMPLES_PER_SEGMENT);

    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }
    std::size_t SegmentCount() const { return _segments; }
    const std::vector<Vector2>& Points() const { return _points; }

    Vector2 PointAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    Vector2 PointAtTime(float time, EndOfPath end = EndOfPath::Loop) const;

private:
    Vector2 Evaluate(std::size_t segment, float t) const;
    Vector2 Derivative(std::size_t segment, float t) const;

    std::vector<Vector2> _points;
    std::size_t _segments = 0;
    std::size_t _samplesPerSegment = DEFAULT_SAMPLES_PER_SEGMENT;
    // The distance along the path at each sample: sample g lies at t = (g mod samples) / samples of
    // segment g / samples (the last one at the end of the last segment).
    std::vector<float> _distances;
};

} // namespace twinspot
