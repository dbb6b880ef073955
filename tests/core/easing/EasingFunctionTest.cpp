/*
 * Checks easing curves, and their derivatives, that are looked up by enumeration value and called
 * as f(start, end, value). Worked samples fix individual points, loops over all the numbers below
 * EASE_COUNT check the ends and slopes of each curve, and a few separate tests cover exact ends,
 * unknown numbers and clamping. The derivative test has no table of its own: it compares each
 * derivative with a slope measured on the curve itself, leaving out times that Kinks reports as
 * not smooth.
 */
#include "core/easing/EasingFunction.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace twinspot {
namespace {

using Ease = EasingFunction::Ease;

// One call and its result: value is the normalised time passed as third argument, and expected is
// in the units of start and end.
struct Sample {
    Ease ease;
    float start;
    float end;
    float value;
    float expected;
};

// Gives the ease as its number, because the enumeration has no printable name here; the text is
// used to tell the table's rows apart in a failure.
std::string Describe(const Sample& s) {
    return "ease " + std::to_string(static_cast<int>(s.ease)) + " (" + std::to_string(s.start) + ", " +
           std::to_string(s.end) + ", " + std::to_string(s.value) + ")";
}

// Values worked out by hand from the curve definitions; every ease appears, reached through
// GetEasingFunction so the enumeration's numbering is checked at the same time.
const std::vector<Sample> SAMPLES{
    {Ease::EaseInQuad, 0, 1, 0.5f, 0.25f},
    {Ease::EaseInQuad, 0, 10, 1.5f, 22.5f}, // not clamped
    {Ease::EaseOutQuad, 0, 1, 0.5f, 0.75f},
    {Ease::EaseInOutQuad, 0, 1, 0.25f, 0.125f},
    {Ease::EaseInOutQuad, 0, 1, 0.75f, 0.875f},
    {Ease::EaseInCubic, 0, 1, 0.5f, 0.125f},
    {Ease::EaseOutCubic, 0, 1, 0.5f, 0.875f},
    {Ease::EaseInOutCubic, 0, 1, 0.25f, 0.0625f},
    {Ease::EaseInOutCubic, 0, 1, 0.75f, 0.9375f},
    {Ease::EaseInQuart, 0, 1, 0.5f, 0.0625f},
    {Ease::EaseOutQuart, 0, 1, 0.5f, 0.9375f},
    {Ease::EaseInOutQuart, 0, 1, 0.25f, 0.03125f},
    {Ease::EaseInOutQuart, 0, 1, 0.75f, 0.96875f},
    {Ease::EaseInQuint, 0, 1, 0.5f, 0.03125f},
    {Ease::EaseOutQuint, 0, 1, 0.5f, 0.96875f},
    {Ease::EaseInOutQuint, 0, 1, 0.25f, 0.015625f},
    {Ease::EaseInOutQuint, 0, 1, 0.75f, 0.984375f},
    {Ease::EaseInSine, 0, 1, 0.5f, 0.29289322f},
    {Ease::EaseOutSine, 0, 1, 1.0f / 3.0f, 0.5f},
    {Ease::EaseInOutSine, 0, 1, 1.0f / 3.0f, 0.25f},
    {Ease::EaseInExpo, 0, 1, 0.5f, 0.03125f},
    {Ease::EaseInExpo, 0, 1, 0.0f, 0.0009765625f}, // the expo curves never reach their ends
    {Ease::EaseOutExpo, 0, 1, 0.5f, 0.96875f},
    {Ease::EaseOutExpo, 0, 1, 1.0f, 0.9990234375f},
    {Ease::EaseInOutExpo, 0, 1, 0.25f, 0.015625f},
    {Ease::EaseInOutExpo, 0, 1, 0.75f, 0.984375f},
    {Ease::EaseInCirc, 0, 1, 0.6f, 0.2f},
    {Ease::EaseOutCirc, 0, 1, 0.4f, 0.8f},
    {Ease::EaseInOutCirc, 0, 1, 0.3f, 0.1f},
    {Ease::EaseInOutCirc, 0, 1, 0.7f, 0.9f},
    {Ease::Linear, 0, 10, 1.5f, 10.0f}, // clamped
    {Ease::Linear, 0, 10, -0.5f, 0.0f},
    {Ease::Linear, 2, 6, 0.25f, 3.0f},
    {Ease::Spring, 0, 1, 0.5f, 1.0510158f},
    {Ease::Spring, 0, 1, 0.25f, 0.6633367f},
    {Ease::Spring, 0, 1, 2.0f, 1.0f}, // clamped
    {Ease::Spring, 0, 1, -1.0f, 0.0f},
    {Ease::EaseInBounce, 0, 1, 0.5f, 0.234375f},
    {Ease::EaseInBounce, 0, 1, 0.8f, 0.6975f},
    {Ease::EaseOutBounce, 0, 1, 1.0f, 1.0f},
    {Ease::EaseOutBounce, 0, 1, 0.2f, 0.3025f},
    {Ease::EaseOutBounce, 0, 1, 0.5f, 0.765625f},
    {Ease::EaseOutBounce, 0, 1, 0.8f, 0.94f},
    {Ease::EaseOutBounce, 0, 1, 0.95f, 0.98453125f},
    {Ease::EaseInOutBounce, 0, 1, 0.25f, 0.1171875f},
    {Ease::EaseInOutBounce, 0, 1, 0.75f, 0.8828125f},
    {Ease::EaseInBack, 0, 1, 0.5f, -0.0876975f},
    {Ease::EaseOutBack, 0, 1, 0.5f, 1.0876975f}, // overshoots
    {Ease::EaseInOutBack, 0, 1, 0.25f, -0.0996818f},
    {Ease::EaseInOutBack, 0, 1, 0.75f, 1.0996818f},
    {Ease::EaseInElastic, 0, 1, 0.85f, -0.35355339f},
    {Ease::EaseOutElastic, 0, 1, 0.15f, 1.35355339f},
    {Ease::EaseInOutElastic, 0, 1, 0.425f, -0.17677670f},
    {Ease::EaseInOutElastic, 0, 1, 0.575f, 1.17677670f},
    {Ease::EaseInOutElastic, 0, 1, 0.5f, 0.5f},
};

TEST(EasingFunction, CurvesGiveTheirWorkedValues) {
    for (const auto& s : SAMPLES) {
        const auto f = EasingFunction::GetEasingFunction(s.ease);
        ASSERT_NE(f, nullptr) << Describe(s);
        // The tolerance is absolute up to a size of 1 and relative above it, since float error
        // grows with the result. For an expected 0.25 it is 2e-6; for 22.5 it is 4.5e-5.
        EXPECT_NEAR(f(s.start, s.end, s.value), s.expected, 2e-6f * std::max(1.0f, std::fabs(s.expected)))
            << Describe(s);
    }
}

// Compares with EXPECT_EQ, not a tolerance, so a curve that merely comes close at 0 or 1 fails.
// The range 3 to 7 would also expose a bare 0 or 1 returned without scaling.
TEST(EasingFunction, ElasticEndsAreExact) {
    for (const Ease ease : {Ease::EaseInElastic, Ease::EaseOutElastic, Ease::EaseInOutElastic}) {
        const auto f = EasingFunction::GetEasingFunction(ease);
        EXPECT_EQ(f(3.0f, 7.0f, 0.0f), 3.0f);
        EXPECT_EQ(f(3.0f, 7.0f, 1.0f), 7.0f);
    }
}

TEST(EasingFunction, EveryCurveRunsFromStartToEndOverTheUnitRange) {
    // Walking the numbers instead of a list of names brings in a newly added ease without a change
    // here.
    for (std::int32_t i = 0; i < EasingFunction::EASE_COUNT; ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto f = EasingFunction::GetEasingFunction(ease);
        ASSERT_NE(f, nullptr) << i;
        // The expo curves stop 2^-10 short of their ends.
        const bool expo =
            ease == Ease::EaseInExpo || ease == Ease::EaseOutExpo || ease == Ease::EaseInOutExpo;
        // The range is 5 long, so a gap of 2^-10 becomes about 0.00488, just inside the 0.005
        // allowed. The other curves get room for rounding only.
        const float tolerance = expo ? 1e-3f * 5.0f : 1e-5f;
        EXPECT_NEAR(f(-2.0f, 3.0f, 0.0f), -2.0f, tolerance) << i;
        EXPECT_NEAR(f(-2.0f, 3.0f, 1.0f), 3.0f, tolerance) << i;
    }
}

TEST(EasingFunction, ValuesOutsideTheEnumerationGiveNoFunction) {
    // SAMPLES names 32 different eases, so counting from 0 the number 32 is the first one past
    // them. It has to be raised when an ease is added.
    for (const std::int32_t bad : {-1, 32, 1000}) {
        EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<Ease>(bad)), nullptr) << bad;
        EXPECT_EQ(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(bad)), nullptr) << bad;
    }
}

// Normalised times where a curve (or its derivative) is not smooth.
std::vector<float> Kinks(Ease ease) {
    // The joins between the parabolas of the bounce, at about 0.364, 0.727 and 0.909, where the
    // slope jumps.
    const std::vector<float> bounce{1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f};
    std::vector<float> kinks;
    switch (ease) {
    case Ease::EaseOutBounce:
        kinks = bounce;
        break;
    case Ease::EaseInBounce:
        for (const float k : bounce) {
            // The ease-in bounce is the ease-out one played backwards, so a join at 0.364 moves to
            // 0.636.
            kinks.push_back(1.0f - k);
        }
        break;
    case Ease::EaseInOutBounce:
        for (const float k : bounce) {
            // Each half of the in-out curve is squeezed into half the time: the backwards bounce
            // first, then the forward one. The join at 0.364 therefore appears at 0.318 and again
            // at 0.682.
            kinks.push_back((1.0f - k) / 2.0f);
            kinks.push_back((1.0f + k) / 2.0f);
        }
        kinks.push_back(0.5f);
        break;
    default:
        // Curves without halves get this entry too; it merely costs them the sample at the middle.
        kinks.push_back(0.5f); // where the in-out curves switch halves
        break;
    }
    return kinks;
}

TEST(EasingFunction, DerivativesMatchFiniteDifferences) {
    // Half the width of the measured slope. A larger step blurs the curvature, while a much
    // smaller one drowns the difference in float rounding.
    constexpr float H = 1e-3f;
    constexpr float START = 2.0f;
    constexpr float END = -3.0f; // a falling range also checks the (end - start) factor and its sign
    for (std::int32_t i = 0; i < EasingFunction::EASE_COUNT; ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto f = EasingFunction::GetEasingFunction(ease);
        const auto d = EasingFunction::GetEasingFunctionDerivative(ease);
        ASSERT_NE(d, nullptr) << i;
        const auto kinks = Kinks(ease);
        int checked = 0;
        // Runs over 97 times from 0.02 to 0.98. The margins keep t - H and t + H inside 0 to 1,
        // away from the clamped ends, and the odd limit of 0.981 keeps accumulated rounding from
        // dropping the last sample.
        for (float t = 0.02f; t < 0.981f; t += 0.01f) {
            bool nearKink = false;
            for (const float k : kinks) {
                // The slope is measured across t - H to t + H, so a kink within H would spoil it;
                // 3 * H leaves some margin.
                nearKink = nearKink || std::fabs(t - k) < 3.0f * H;
            }
            if (nearKink) {
                continue;
            }
            const float numeric = (f(START, END, t + H) - f(START, END, t - H)) / (2.0f * H);
            const float analytic = d(START, END, t);
            // Allows 2 percent of the slope, but at least 0.02, so that nearly flat stretches are
            // not held to a vanishing tolerance.
            EXPECT_NEAR(analytic, numeric, 2e-2f * std::max(1.0f, std::fabs(numeric)))
                << "ease " << i << " at " << t;
            ++checked;
        }
        // Keeps the test from passing by skipping its samples. A kink's window is 0.006 wide and
        // samples are 0.01 apart, so each kink costs at most one; with the seven of the in-out
        // bounce at least 90 remain.
        EXPECT_GT(checked, 80) << i;
    }
}

TEST(EasingFunction, ClampedCurvesAreFlatOutsideTheUnitRange) {
    // Inside the range the slope of the line is end - start, here 10; outside it the clamped value
    // no longer moves, so the slope is 0.
    EXPECT_EQ(EasingFunction::LinearD(0.0f, 10.0f, 0.5f), 10.0f);
    for (const float t : {-0.5f, 1.5f}) {
        EXPECT_EQ(EasingFunction::LinearD(0.0f, 10.0f, t), 0.0f) << t;
        EXPECT_EQ(EasingFunction::SpringD(0.0f, 10.0f, t), 0.0f) << t;
    }
}

} // namespace
} // namespace twinspot
