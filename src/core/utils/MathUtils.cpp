/*
 * Evaluates quadratic Bezier curves and provides tolerant comparison and rounding. RoundToInt
 * relies on RoundToEven for halves and adds the NaN and range handling that the integer cast
 * needs.
 */
#include "core/utils/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace twinspot {

Vector2 BezierMovementFunction::operator()(float t, Vector2 start, Vector2 end) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2 control = start + (end - start) * 0.5f + controlPointOffset;
    // De Casteljau's construction: a and b slide along the two legs of the control polygon, and
    // the point at t between them lies on the curve.
    const Vector2 a = start + (control - start) * t;
    const Vector2 b = control + (end - control) * t;
    return a + (b - a) * t;
}

namespace MathUtils {

bool Approximately(float a, float b, float epsilon) {
    const float d = a - b;
    return d * d < epsilon * epsilon;
}

double RoundToEven(double x) {
    const double nearest = std::round(x);
    // std::round sends halves away from zero, so they take their own path: 2.5 gives 2 *
    // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::abs(x - std::trunc(x)) == 0.5) {
        // A half: of the two neighbours take the even one.
        return 2.0 * std::round(x / 2.0);
    }
    return nearest;
}

std::int32_t RoundToInt(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    const double rounded = RoundToEven(x);
    constexpr auto LOW = std::numeric_limits<std::int32_t>::min();
    constexpr auto HIGH = std::numeric_limits<std::int32_t>::max();
    // Both limits are tested before the cast, because converting an out-of-range double to an
    // integer is undefined behaviour.
    if (rounded <= LOW) {
        return LOW;
    }
    if (rounded >= HIGH) {
        return HIGH;
    }
    return static_cast<std::int32_t>(rounded);
}

BezierMovementFunction GetBezierMovementFunction(Vector2 controlPointOffset) { return {controlPointOffset}; }

} // namespace MathUtils
} // namespace twinspot
