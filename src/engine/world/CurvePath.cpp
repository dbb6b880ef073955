/*
 * Turns a chain of cubic curves into a path that can be walked at even speed. The constructor
 * samples every segment and stores the running length at each sample. A distance query finds the
 * two samples around it by binary search, guesses the curve parameter between them and refines the
 * guess. Time queries scale to a distance and go the same way, and after construction nothing
 * changes the table.
 */
#include "engine/world/CurvePath.h"

#include <algorithm>
#include <cmath>

namespace twinspot {

namespace {

float Distance(Vector2 a, Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace

// Nine points give (9 - 1) / 3 = 2 segments, which leaves the last two points unused. The counts
// read _points rather than the parameter, which has been moved from by then; this depends on
// _points being declared first.
CurvePath::CurvePath(std::vector<Vector2> points, int samplesPerSegment)
    : _points(std::move(points)),
      _segments(_points.size() < 4 ? 0 : (_points.size() - 1) / 3),
      _samplesPerSegment(static_cast<std::size_t>(std::max(samplesPerSegment, 1))) {
    if (_segments == 0) {
        return;
    }
    _distances.reserve(_segments * _samplesPerSegment + 1);
    _distances.push_back(0.0f);
    Vector2 previous = _points.front();
    for (std::size_t segment = 0; segment < _segments; ++segment) {
        // Starting at 1 avoids storing a shared anchor twice, since the end of one segment is the
        // start of the next.
        for (std::size_t s = 1; s <= _samplesPerSegment; ++s) {
            const Vector2 point =
                Evaluate(segment, static_cast<float>(s) / static_cast<float>(_samplesPerSegment));
            _distances.push_back(_distances.back() + Distance(previous, point));
            previous = point;
        }
    }
}

Vector2 CurvePath::Evaluate(std::size_t segment, float t) const {
    const Vector2 p0 = _points[segment * 3];
    const Vector2 p1 = _points[segment * 3 + 1];
    const Vector2 p2 = _points[segment * 3 + 2];
    const Vector2 p3 = _points[segment * 3 + 3];
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector2 CurvePath::PointAtDistance(float distance, EndOfPath end) const {
    if (_segments == 0) {
        return _points.empty() ? Vector2{} : _points.front();
    }
    const float length = Length();
    if (length <= 0.0f) {
        return _points.front();
    }
    if (end == EndOfPath::Loop) {
        // fmod keeps the sign of its first argument: on a path of length 10, -3 stays -3 and the
        // correction below makes it 7.
        distance = std::fmod(distance, length);
        if (distance < 0.0f) {
            distance += length;
        }
    } else {
        distance = std::clamp(distance, 0.0f, length);
    }
    // The first sample beyond the distance, and the share of the way to it from the one before.
    const auto upper = std::upper_bound(_distances.begin(), _distances.end(), distance);
    // A distance equal to the full length has no sample beyond it, so the index is held at the
    // last one; the lower limit of 1 keeps index - 1 valid.
    const auto index = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(upper - _distances.begin(), 1, static_cast<std::ptrdiff_t>(_distances.size()) - 1));
    const float before = _distances[index - 1];
    const float span = _distances[index] - before;
    const float share = span > 0.0f ? (distance - before) / span : 0.0f;
    // With 32 samples per segment, index 40 gives segment 39 / 32 = 1 and t0 = 7 / 32.
    const std::size_t segment = std::min((index - 1) / _samplesPerSegment, _segments - 1);
    const float step = 1.0f / static_cast<float>(_samplesPerSegment);
    const float t0 = static_cast<float>(index - 1 - segment * _samplesPerSegment) * step;
    const Vector2 start = Evaluate(segment, t0);
    // The share of the span is a first guess of t; Newton steps on the chord length from the sample
    // correct it where the curve's speed changes within the span.
    float t = t0 + share * step;
    for (int i = 0; i < 2; ++i) {
        const Vector2 velocity = Derivative(segment, t);
        const float speed = std::hypot(velocity.x, velocity.y);
        // The speed is zero where control points coincide, for example a handle lying on its
        // anchor; dividing by it would fail, so the current guess stands.
        if (speed <= 0.0f) {
            break;
        }
        const float error = Distance(start, Evaluate(segment, t)) - (distance - before);
        // Clamping to the span stops a step taken at low speed from jumping to another part of the
        // curve.
        t = std::clamp(t - error / speed, t0, t0 + step);
    }
    return Evaluate(segment, t);
}

Vector2 CurvePath::Derivative(std::size_t segment, float t) const {
    const Vector2 p0 = _points[segment * 3];
    const Vector2 p1 = _points[segment * 3 + 1];
    const Vector2 p2 = _points[segment * 3 + 2];
    const Vector2 p3 = _points[segment * 3 + 3];
    const float u = 1.0f - t;
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

Vector2 CurvePath::PointAtTime(float time, EndOfPath end) const {
    if (end == EndOfPath::Loop) {
        time -= std::floor(time);
    }
    // The time is already wrapped for a loop, so Stop avoids wrapping a second time, which would
    // turn a distance equal to the length into 0.
    return PointAtDistance(time * Length(), EndOfPath::Stop);
}

} // namespace twinspot
