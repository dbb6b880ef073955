/*
 * Keeps a lazily built generator of its own and draws rounded normal integers from it.
 */
#include "core/utils/Extensions.h"

#include <cmath>

#include "core/utils/MathUtils.h"

namespace twinspot::Extensions {

RandomSource& Rng() {
    static RandomSource rng(RandomSource::TimeBasedSeed());
    return rng;
}

std::int32_t GetGaussianNumber(double mean, double stddev) {
    constexpr double TWO_PI = 6.283185307179586;
    // Each call consumes two draws, u1 for the radius and then u2 for the angle, so swapping them
    // changes every seeded result.
    const double u1 = Rng().NextDouble();
    const double u2 = Rng().NextDouble();
    // 1 - u1 lies in (0, 1], so the logarithm is finite.
    const double z = std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(TWO_PI * (1.0 - u2));
    return MathUtils::RoundToInt(z * stddev + mean);
}

} // namespace twinspot::Extensions
