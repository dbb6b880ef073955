/*
 * Turns a progress value, normally between 0 and 1, into a point between start and end along a
 * chosen curve, or into the slope of that curve. A curve works out a unit factor that Lerp scales
 * to the range; a slope is the factor's derivative times (end - start), so it is measured per unit
 * of value, not per second. Callers use a curve directly or fetch a pointer through two tables
 * that share one order. Linear and Spring hold value to 0..1, while the other curves do not clamp
 * it.
 */
#include "core/easing/EasingFunction.h"

#include <array>
#include <cmath>
#include <numbers>

namespace twinspot {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2.0f;
// Needed by the slopes only: the derivative of 2^(k t) is k * ln 2 * 2^(k t).
constexpr float LN2 = std::numbers::ln2_v<float>;
// Sets how far the back curves swing past their ends. EaseInBack is lowest at value 2 * 1.70158 /
// (3 * 2.70158), about 0.42, where its factor is about -0.1, a tenth of the range below start.
constexpr float BACK = 1.70158f;
// An in-out curve halves each side and would halve the overshoot too. The larger constant makes
// the dip about -0.2 before halving, which keeps it near a tenth of the range.
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
// A quarter period puts the sine at -1 where the envelope is 1, since -0.075 * 2 pi / 0.3 = -pi /
// 2. The curves rely on the results: InElasticCore(1) is 1 and OutElasticCore(0) is -1, up to
// rounding.
constexpr float ELASTIC_SHIFT = ELASTIC_PERIOD / 4.0f;
constexpr float ELASTIC_RATE = 2.0f * PI / ELASTIC_PERIOD;
// This is 2.75 squared, so BOUNCE * t * t reaches 1 at t = 1 / 2.75. The breakpoints and offsets
// in OutBounce depend on it.
constexpr float BOUNCE = 7.5625f;

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
float Sq(float x) {
    return x * x;
}
float Cube(float x) {
    return x * x * x;
}
// An even power loses the sign of a negative x, while Cube and Pow5 keep it. That is why the out
// halves of the quart curves are negated and those of the cubic and quint curves are not.
float Pow4(float x) {
    return Sq(Sq(x));
}
float Pow5(float x) {
    return Pow4(x) * x;
}

// Unit curves: f(t) on a 0..1 range and their derivatives df/dt.

float OutBounce(float t) {
    // Four parabolas of equal steepness that meet at height 1. At t = 2 / 2.75 the second gives
    // 0.5 * 0.5 + 0.75 = 1 and the third 0.25 * 0.25 + 0.9375 = 1.
    if (t < 1.0f / 2.75f) {
        return BOUNCE * t * t;
    }
    if (t < 2.0f / 2.75f) {
        return BOUNCE * Sq(t - 1.5f / 2.75f) + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        return BOUNCE * Sq(t - 2.25f / 2.75f) + 0.9375f;
    }
    return BOUNCE * Sq(t - 2.625f / 2.75f) + 0.984375f;
}

// Repeats the breakpoints of OutBounce, so the two must change together. The slope jumps at each
// impact: it approaches 5.5 before t = 1 / 2.75 and is -2.75 from there.
float OutBounceD(float t) {
    if (t < 1.0f / 2.75f) {
        return 2.0f * BOUNCE * t;
    }
    if (t < 2.0f / 2.75f) {
        return 2.0f * BOUNCE * (t - 1.5f / 2.75f);
    }
    if (t < 2.5f / 2.75f) {
        return 2.0f * BOUNCE * (t - 2.25f / 2.75f);
    }
    return 2.0f * BOUNCE * (t - 2.625f / 2.75f);
}

// The rising elastic half: -2^(10 (t - 1)) sin((t - 1 - shift) * rate).
float InElasticCore(float t) {
    // At t = 0 the envelope is still 1/1024 and the sine 0.5, so the result is about -0.0005
    // instead of 0. EaseInElastic covers this by returning start there.
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - ELASTIC_SHIFT) * ELASTIC_RATE);
}

// Product rule: the first term comes from the growing envelope a, the second from the oscillation.
// It must be kept in step with InElasticCore, leading minus included.
float InElasticCoreD(float t) {
    const float a = std::exp2(10.0f * (t - 1.0f));
    const float phase = (t - 1.0f - ELASTIC_SHIFT) * ELASTIC_RATE;
    return -(10.0f * LN2 * a * std::sin(phase) + a * ELASTIC_RATE * std::cos(phase));
}

// The settling elastic half without its +1: 2^(-10 t) sin((t - shift) * rate).
float OutElasticCore(float t) {
    return std::exp2(-10.0f * t) * std::sin((t - ELASTIC_SHIFT) * ELASTIC_RATE);
}

float OutElasticCoreD(float t) {
    const float a = std::exp2(-10.0f * t);
    const float phase = (t - ELASTIC_SHIFT) * ELASTIC_RATE;
    return -10.0f * LN2 * a * std::sin(phase) + a * ELASTIC_RATE * std::cos(phase);
}

// A wobble that fades as t nears 1 is added to t, then stretched by a factor falling from 2.2 to
// 1. It gives 0 at t = 0 and 1 at t = 1. t must not exceed 1, as std::pow of a negative base with
// exponent 2.2 is NaN; Spring clamps first.
float SpringCurve(float t) {
    return (std::sin(t * PI * (0.2f + 2.5f * Cube(t))) * std::pow(1.0f - t, 2.2f) + t) *
           (1.0f + 1.2f * (1.0f - t));
}

// Treats the curve as g * h and returns g' h + g h', where h' is the constant -1.2. The angle is
// multiplied out so that 2.5 t^4 differentiates to 10 t^3. At t = 1 the result is 1 - 1.2 = -0.2,
// so the spring reaches its end from slightly above.
float SpringCurveD(float t) {
    const float angle = PI * (0.2f * t + 2.5f * Pow4(t));
    const float angleD = PI * (0.2f + 10.0f * Cube(t));
    const float rest = 1.0f - t;
    const float g = std::sin(angle) * std::pow(rest, 2.2f) + t;
    const float gD = std::cos(angle) * angleD * std::pow(rest, 2.2f) -
                     2.2f * std::sin(angle) * std::pow(rest, 1.2f) + 1.0f;
    const float h = 1.0f + 1.2f * rest;
    return gD * h - 1.2f * g;
}

// f may leave 0..1, as it does for the back and elastic curves; the result then lies outside start
// and end. start may be the larger of the two.
float Lerp(float start, float end, float f) {
    return start + (end - start) * f;
}

} // namespace

float EasingFunction::Linear(float start, float end, float value) {
    return Lerp(start, end, Clamp01(value));
}

float EasingFunction::Spring(float start, float end, float value) {
    return Lerp(start, end, SpringCurve(Clamp01(value)));
}

float EasingFunction::EaseInQuad(float start, float end, float value) {
    return Lerp(start, end, value * value);
}

// -v (v - 2) equals 1 - (1 - v)^2, which is EaseInQuad mirrored; value 0.5 gives 0.75.
float EasingFunction::EaseOutQuad(float start, float end, float value) {
    return Lerp(start, end, -value * (value - 2.0f));
}

float EasingFunction::EaseInOutQuad(float start, float end, float value) {
    // Doubling value lets each half run over a unit length, and halving the factor makes each
    // cover half the range. Value 0.25 gives u = 0.5 and a factor of 0.125.
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, u * u / 2.0f);
    }
    // Starts at 0.5, where the first half ends. Value 0.75 gives -(0.5 * -1.5 - 1) / 2 = 0.875,
    // the mirror of 0.125.
    return Lerp(start, end, -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f);
}

float EasingFunction::EaseInCubic(float start, float end, float value) {
    return Lerp(start, end, Cube(value));
}

float EasingFunction::EaseOutCubic(float start, float end, float value) {
    return Lerp(start, end, Cube(value - 1.0f) + 1.0f);
}

float EasingFunction::EaseInOutCubic(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, Cube(u) / 2.0f);
    }
    // u - 2 runs from -1 to 0 here, so adding 2 and halving puts the factor in 0.5..1. Value 0.75
    // gives (-0.125 + 2) / 2 = 0.9375.
    return Lerp(start, end, (Cube(u - 2.0f) + 2.0f) / 2.0f);
}

float EasingFunction::EaseInQuart(float start, float end, float value) {
    return Lerp(start, end, Pow4(value));
}

float EasingFunction::EaseOutQuart(float start, float end, float value) {
    return Lerp(start, end, -(Pow4(value - 1.0f) - 1.0f));
}

float EasingFunction::EaseInOutQuart(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, Pow4(u) / 2.0f);
    }
    return Lerp(start, end, -(Pow4(u - 2.0f) - 2.0f) / 2.0f);
}

float EasingFunction::EaseInQuint(float start, float end, float value) {
    return Lerp(start, end, Pow5(value));
}

float EasingFunction::EaseOutQuint(float start, float end, float value) {
    return Lerp(start, end, Pow5(value - 1.0f) + 1.0f);
}

float EasingFunction::EaseInOutQuint(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, Pow5(u) / 2.0f);
    }
    return Lerp(start, end, (Pow5(u - 2.0f) + 2.0f) / 2.0f);
}

float EasingFunction::EaseInSine(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::cos(value * HALF_PI));
}

float EasingFunction::EaseOutSine(float start, float end, float value) {
    return Lerp(start, end, std::sin(value * HALF_PI));
}

float EasingFunction::EaseInOutSine(float start, float end, float value) {
    // The cosine falls from 1 to -1 over half a turn, so one formula serves both halves without a
    // branch.
    return Lerp(start, end, -(std::cos(PI * value) - 1.0f) / 2.0f);
}

float EasingFunction::EaseInExpo(float start, float end, float value) {
    // At value 0 the factor is 2^-10, about 0.001, so the curve begins slightly past start; no
    // test pins it as in the elastic curves.
    return Lerp(start, end, std::exp2(10.0f * (value - 1.0f)));
}

float EasingFunction::EaseOutExpo(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::exp2(-10.0f * value));
}

float EasingFunction::EaseInOutExpo(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, std::exp2(10.0f * (u - 1.0f)) / 2.0f);
    }
    return Lerp(start, end, (2.0f - std::exp2(-10.0f * (u - 1.0f))) / 2.0f);
}

float EasingFunction::EaseInCirc(float start, float end, float value) {
    // Needs value within -1..1, as the square root of a negative number is NaN.
    return Lerp(start, end, 1.0f - std::sqrt(1.0f - value * value));
}

float EasingFunction::EaseOutCirc(float start, float end, float value) {
    return Lerp(start, end, std::sqrt(1.0f - Sq(value - 1.0f)));
}

float EasingFunction::EaseInOutCirc(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, -(std::sqrt(1.0f - u * u) - 1.0f) / 2.0f);
    }
    return Lerp(start, end, (std::sqrt(1.0f - Sq(u - 2.0f)) + 1.0f) / 2.0f);
}

float EasingFunction::EaseInBounce(float start, float end, float value) {
    // OutBounce played backwards and upside down, so the small bounces come first.
    return Lerp(start, end, 1.0f - OutBounce(1.0f - value));
}

float EasingFunction::EaseOutBounce(float start, float end, float value) {
    return Lerp(start, end, OutBounce(value));
}

float EasingFunction::EaseInOutBounce(float start, float end, float value) {
    if (value < 0.5f) {
        return Lerp(start, end, (1.0f - OutBounce(1.0f - 2.0f * value)) / 2.0f);
    }
    return Lerp(start, end, OutBounce(2.0f * value - 1.0f) / 2.0f + 0.5f);
}

float EasingFunction::EaseInBack(float start, float end, float value) {
    return Lerp(start, end, value * value * ((BACK + 1.0f) * value - BACK));
}

float EasingFunction::EaseOutBack(float start, float end, float value) {
    const float w = value - 1.0f;
    return Lerp(start, end, w * w * ((BACK + 1.0f) * w + BACK) + 1.0f);
}

float EasingFunction::EaseInOutBack(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return Lerp(start, end, u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) / 2.0f);
    }
    const float w = u - 2.0f;
    return Lerp(start, end, (w * w * ((BACK_IN_OUT + 1.0f) * w + BACK_IN_OUT) + 2.0f) / 2.0f);
}

// The elastic curves hit their ends exactly (exact float tests, as the curves are usually sampled there).
float EasingFunction::EaseInElastic(float start, float end, float value) {
    if (value == 0.0f) {
        return start;
    }
    if (value == 1.0f) {
        // Written as Lerp with a factor of 1, so that it rounds the same way.
        return start + (end - start);
    }
    return Lerp(start, end, InElasticCore(value));
}

float EasingFunction::EaseOutElastic(float start, float end, float value) {
    if (value == 0.0f) {
        return start;
    }
    if (value == 1.0f) {
        return start + (end - start);
    }
    return Lerp(start, end, OutElasticCore(value) + 1.0f);
}

float EasingFunction::EaseInOutElastic(float start, float end, float value) {
    if (value == 0.0f) {
        return start;
    }
    const float u = value * 2.0f;
    // Doubling a float is exact, so this is the same test as value == 1.
    if (u == 2.0f) {
        return start + (end - start);
    }
    if (u < 1.0f) {
        return Lerp(start, end, InElasticCore(u) / 2.0f);
    }
    // The settling core begins at -1, so -0.5 + 1 joins the rising half at 0.5.
    return Lerp(start, end, OutElasticCore(u - 1.0f) / 2.0f + 1.0f);
}

float EasingFunction::LinearD(float start, float end, float value) {
    // Linear clamps, so its curve is flat outside 0..1. The limits themselves still return the
    // inner slope.
    return value < 0.0f || value > 1.0f ? 0.0f : end - start;
}

float EasingFunction::SpringD(float start, float end, float value) {
    // For value above 1 the range test also keeps a negative base out of std::pow in SpringCurveD.
    return value < 0.0f || value > 1.0f ? 0.0f : (end - start) * SpringCurveD(value);
}

float EasingFunction::EaseInQuadD(float start, float end, float value) {
    return (end - start) * 2.0f * value;
}

float EasingFunction::EaseOutQuadD(float start, float end, float value) {
    return (end - start) * (2.0f - 2.0f * value);
}

float EasingFunction::EaseInOutQuadD(float start, float end, float value) {
    const float u = value * 2.0f;
    // For a half of the form f(2 v) / 2 the two factors cancel and leave f'(u): value 0.25 gives 2
    // * 0.5 = 1. Both branches give 2 at u = 1, so the slope does not jump.
    return (end - start) * (u < 1.0f ? 2.0f * u : 2.0f * (2.0f - u));
}

float EasingFunction::EaseInCubicD(float start, float end, float value) {
    return (end - start) * 3.0f * value * value;
}

float EasingFunction::EaseOutCubicD(float start, float end, float value) {
    return (end - start) * 3.0f * Sq(value - 1.0f);
}

float EasingFunction::EaseInOutCubicD(float start, float end, float value) {
    const float u = value * 2.0f;
    return (end - start) * 3.0f * (u < 1.0f ? u * u : Sq(u - 2.0f));
}

float EasingFunction::EaseInQuartD(float start, float end, float value) {
    return (end - start) * 4.0f * Cube(value);
}

float EasingFunction::EaseOutQuartD(float start, float end, float value) {
    // The cube is negative before value 1, and -4 turns the slope positive: value 0.5 gives -4 *
    // -0.125 = 0.5.
    return (end - start) * -4.0f * Cube(value - 1.0f);
}

float EasingFunction::EaseInOutQuartD(float start, float end, float value) {
    const float u = value * 2.0f;
    return (end - start) * (u < 1.0f ? 4.0f * Cube(u) : -4.0f * Cube(u - 2.0f));
}

float EasingFunction::EaseInQuintD(float start, float end, float value) {
    return (end - start) * 5.0f * Pow4(value);
}

float EasingFunction::EaseOutQuintD(float start, float end, float value) {
    return (end - start) * 5.0f * Pow4(value - 1.0f);
}

float EasingFunction::EaseInOutQuintD(float start, float end, float value) {
    const float u = value * 2.0f;
    return (end - start) * 5.0f * (u < 1.0f ? Pow4(u) : Pow4(u - 2.0f));
}

float EasingFunction::EaseInSineD(float start, float end, float value) {
    return (end - start) * HALF_PI * std::sin(value * HALF_PI);
}

float EasingFunction::EaseOutSineD(float start, float end, float value) {
    return (end - start) * HALF_PI * std::cos(value * HALF_PI);
}

float EasingFunction::EaseInOutSineD(float start, float end, float value) {
    return (end - start) * HALF_PI * std::sin(PI * value);
}

float EasingFunction::EaseInExpoD(float start, float end, float value) {
    return (end - start) * 10.0f * LN2 * std::exp2(10.0f * (value - 1.0f));
}

float EasingFunction::EaseOutExpoD(float start, float end, float value) {
    return (end - start) * 10.0f * LN2 * std::exp2(-10.0f * value);
}

float EasingFunction::EaseInOutExpoD(float start, float end, float value) {
    const float u = value * 2.0f;
    // Both exponents are 0 at u = 1, where the slope peaks at 10 ln 2, about 6.93 times the range.
    const float a = u < 1.0f ? std::exp2(10.0f * (u - 1.0f)) : std::exp2(-10.0f * (u - 1.0f));
    return (end - start) * 10.0f * LN2 * a;
}

float EasingFunction::EaseInCircD(float start, float end, float value) {
    // The arc is vertical at value 1: the divisor becomes 0 and the slope of a non-zero range is
    // infinite there.
    return (end - start) * value / std::sqrt(1.0f - value * value);
}

float EasingFunction::EaseOutCircD(float start, float end, float value) {
    const float w = value - 1.0f;
    return (end - start) * -w / std::sqrt(1.0f - w * w);
}

float EasingFunction::EaseInOutCircD(float start, float end, float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) {
        return (end - start) * u / std::sqrt(1.0f - u * u);
    }
    const float w = u - 2.0f;
    return (end - start) * -w / std::sqrt(1.0f - w * w);
}

float EasingFunction::EaseInBounceD(float start, float end, float value) {
    // The minus of 1 - f and the minus of 1 - value cancel, which leaves the plain slope at the
    // mirrored position.
    return (end - start) * OutBounceD(1.0f - value);
}

float EasingFunction::EaseOutBounceD(float start, float end, float value) {
    return (end - start) * OutBounceD(value);
}

float EasingFunction::EaseInOutBounceD(float start, float end, float value) {
    if (value < 0.5f) {
        return (end - start) * OutBounceD(1.0f - 2.0f * value);
    }
    return (end - start) * OutBounceD(2.0f * value - 1.0f);
}

float EasingFunction::EaseInBackD(float start, float end, float value) {
    return (end - start) * (3.0f * (BACK + 1.0f) * value * value - 2.0f * BACK * value);
}

float EasingFunction::EaseOutBackD(float start, float end, float value) {
    const float w = value - 1.0f;
    return (end - start) * (3.0f * (BACK + 1.0f) * w * w + 2.0f * BACK * w);
}

float EasingFunction::EaseInOutBackD(float start, float end, float value) {
    const float u = value * 2.0f;
    const float w = u < 1.0f ? u : u - 2.0f;
    // The linear term is subtracted in the first half and added in the second, as in
    // EaseInOutBack.
    const float sign = u < 1.0f ? -1.0f : 1.0f;
    return (end - start) * (3.0f * (BACK_IN_OUT + 1.0f) * w * w + sign * 2.0f * BACK_IN_OUT * w);
}

float EasingFunction::EaseInElasticD(float start, float end, float value) {
    // The ends are not special here as they are in EaseInElastic: value 1 gives the formula's own
    // slope, about 6.93 times the range.
    return (end - start) * InElasticCoreD(value);
}

float EasingFunction::EaseOutElasticD(float start, float end, float value) {
    return (end - start) * OutElasticCoreD(value);
}

float EasingFunction::EaseInOutElasticD(float start, float end, float value) {
    const float u = value * 2.0f;
    // The halves are scaled by 1/2 and run at twice the speed, so the factors cancel.
    return (end - start) * (u < 1.0f ? InElasticCoreD(u) : OutElasticCoreD(u - 1.0f));
}

namespace {

// Both tables are indexed by the ease's value.
constexpr std::array<EasingFunction::Function, EasingFunction::EASE_COUNT> CURVES{
    &EasingFunction::EaseInQuad,
    &EasingFunction::EaseOutQuad,
    &EasingFunction::EaseInOutQuad,
    &EasingFunction::EaseInCubic,
    &EasingFunction::EaseOutCubic,
    &EasingFunction::EaseInOutCubic,
    &EasingFunction::EaseInQuart,
    &EasingFunction::EaseOutQuart,
    &EasingFunction::EaseInOutQuart,
    &EasingFunction::EaseInQuint,
    &EasingFunction::EaseOutQuint,
    &EasingFunction::EaseInOutQuint,
    &EasingFunction::EaseInSine,
    &EasingFunction::EaseOutSine,
    &EasingFunction::EaseInOutSine,
    &EasingFunction::EaseInExpo,
    &EasingFunction::EaseOutExpo,
    &EasingFunction::EaseInOutExpo,
    &EasingFunction::EaseInCirc,
    &EasingFunction::EaseOutCirc,
    &EasingFunction::EaseInOutCirc,
    &EasingFunction::Linear,
    &EasingFunction::Spring,
    &EasingFunction::EaseInBounce,
    &EasingFunction::EaseOutBounce,
    &EasingFunction::EaseInOutBounce,
    &EasingFunction::EaseInBack,
    &EasingFunction::EaseOutBack,
    &EasingFunction::EaseInOutBack,
    &EasingFunction::EaseInElastic,
    &EasingFunction::EaseOutElastic,
    &EasingFunction::EaseInOutElastic,
};

// Each entry must be the slope of the entry at the same place in CURVES. Leaving one out still
// compiles: the later ones shift and the last becomes a null pointer.
constexpr std::array<EasingFunction::Function, EasingFunction::EASE_COUNT> DERIVATIVES{
    &EasingFunction::EaseInQuadD,
    &EasingFunction::EaseOutQuadD,
    &EasingFunction::EaseInOutQuadD,
    &EasingFunction::EaseInCubicD,
    &EasingFunction::EaseOutCubicD,
    &EasingFunction::EaseInOutCubicD,
    &EasingFunction::EaseInQuartD,
    &EasingFunction::EaseOutQuartD,
    &EasingFunction::EaseInOutQuartD,
    &EasingFunction::EaseInQuintD,
    &EasingFunction::EaseOutQuintD,
    &EasingFunction::EaseInOutQuintD,
    &EasingFunction::EaseInSineD,
    &EasingFunction::EaseOutSineD,
    &EasingFunction::EaseInOutSineD,
    &EasingFunction::EaseInExpoD,
    &EasingFunction::EaseOutExpoD,
    &EasingFunction::EaseInOutExpoD,
    &EasingFunction::EaseInCircD,
    &EasingFunction::EaseOutCircD,
    &EasingFunction::EaseInOutCircD,
    &EasingFunction::LinearD,
    &EasingFunction::SpringD,
    &EasingFunction::EaseInBounceD,
    &EasingFunction::EaseOutBounceD,
    &EasingFunction::EaseInOutBounceD,
    &EasingFunction::EaseInBackD,
    &EasingFunction::EaseOutBackD,
    &EasingFunction::EaseInOutBackD,
    &EasingFunction::EaseInElasticD,
    &EasingFunction::EaseOutElasticD,
    &EasingFunction::EaseInOutElasticD,
};

EasingFunction::Function Lookup(const std::array<EasingFunction::Function, EasingFunction::EASE_COUNT>& table,
                                EasingFunction::Ease ease) {
    const auto index = static_cast<std::int32_t>(ease);
    // An enum can hold a number outside its named values, so both limits are tested. Callers must
    // check for nullptr before calling the result.
    if (index < 0 || index >= EasingFunction::EASE_COUNT) {
        return nullptr;
    }
    return table[static_cast<std::size_t>(index)];
}

} // namespace

EasingFunction::Function EasingFunction::GetEasingFunction(Ease ease) {
    return Lookup(CURVES, ease);
}

// The function returned takes the same start, end and value as its curve. Divide its result by the
// duration to get a speed over time.
EasingFunction::Function EasingFunction::GetEasingFunctionDerivative(Ease ease) {
    return Lookup(DERIVATIVES, ease);
}

} // namespace twinspot
