#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace twinspot::Mathf {

// The engine's approximate equality of floats: |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest
// positive float).
inline bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

inline float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

} // namespace twinspot::Mathf
