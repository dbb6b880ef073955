#pragma once

#include <cstdint>

#include "core/utils/Vector2.h"

namespace twinspot {

// A point on the quadratic Bezier curve from start to end whose control point is the midpoint shifted by
// a fixed offset; t is clamped into [0, 1]. Usable wherever a function of (t, start, end) is wanted.
struct BezierMovementFunction {
    Vector2 controlPointOffset;

    Vector2 operator()(float t, Vector2 start, Vector2 end) const;
};

namespace MathUtils {

// True when (a - b)^2 < epsilon^2, strictly.
bool Approximately(float a, float b, float epsilon);

// x rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundToEven(double x);

// RoundToEven as a 32-bit integer; values beyond the int range saturate at its ends and NaN gives 0.
std::int32_t RoundToInt(double x);

BezierMovementFunction GetBezierMovementFunction(Vector2 controlPointOffset);

} // namespace MathUtils
} // namespace twinspot
