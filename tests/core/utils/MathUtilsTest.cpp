/*
 * Checks the float comparison, rounding and curve helpers of MathUtils, and the PID controller
 * that keeps an error sum and the last error between steps. The helpers are tested by tables that
 * include the limits of their ranges. The controller tests depend on the order of their calls, as
 * each output builds on the steps before it.
 */
#include "core/utils/MathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "core/utils/PIDController.h"

namespace twinspot {
namespace {

// For 0.5625 and 0.5 the squared difference is about 0.0039, below 0.1 * 0.1 = 0.01. For 1.0 and
// 1.5 it is 0.25 against 0.25, which the strict comparison rejects.
TEST(MathUtils, ApproximatelyComparesSquaredDifferenceStrictly) {
    struct Case {
        float a, b, epsilon;
        bool expected;
    };
    const Case cases[] = {
        {0.5625f, 0.5f, 0.1f, true}, // aspect ratios 9:16 and 1:2
        {0.75f, 0.5f, 0.1f, false},
        {1.0f, 1.5f, 0.5f, false}, // exactly epsilon apart: not approximately equal
        {1.5f, 1.0f, 0.5f, false},
        {1.0f, 1.25f, 0.5f, true},
        {-1.0f, -1.05f, 0.1f, true},
        {2.0f, 2.0f, 0.0f, false}, // nothing is below a zero epsilon
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::Approximately(c.a, c.b, c.epsilon), c.expected) << c.a << " " << c.b << " " << c.epsilon;
    }
}

// Results beyond the int range stop at its ends: -2147483648.6 would round to one below INT_MIN.
// NaN gives 0.
TEST(MathUtils, RoundingTakesHalvesToTheEvenNeighbour) {
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {-0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7.0, 7}, {2147483647.4, INT_MAX}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {-2147483648.6, INT_MIN}};
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::RoundToInt(c.x), c.expected) << c.x;
    }
    EXPECT_EQ(MathUtils::RoundToInt(std::nan("")), 0);
    // Doubles of this size have no fraction left. Rounding by adding 0.5 would land on a tie and
    // return the even neighbour ending in 498.
    EXPECT_EQ(MathUtils::RoundToEven(4503599627370497.0), 4503599627370497.0);
}

// The control point is the middle of the segment plus the offset, and t is clamped to 0..1, so -3
// gives the start and 7 the end.
TEST(MathUtils, BezierRunsFromStartThroughTheShiftedMidpointToEnd) {
    const std::function<Vector2(float, Vector2, Vector2)> move = MathUtils::GetBezierMovementFunction({0.0f, 4.0f});
    const Vector2 start{0.0f, 0.0f}, end{10.0f, 0.0f};
    struct Case {
        float t;
        Vector2 expected;
    };
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f}}, {1.0f, {10.0f, 0.0f}}, {-3.0f, {0.0f, 0.0f}}, {7.0f, {10.0f, 0.0f}}, {0.5f, {5.0f, 2.0f}}, // half of the control point's shift
        {0.25f, {2.5f, 1.5f}}, // 2 t (1 - t) * 4
    };
    for (const auto& c : cases) {
        const Vector2 p = move(c.t, start, end);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.t;
    }
    // Without an offset the curve is the straight segment.
    const auto straight = MathUtils::GetBezierMovementFunction({});
    // 1 + 0.3 * 2 = 1.6 and 1 + 0.3 * 4 = 2.2.
    const Vector2 p = straight(0.3f, {1.0f, 1.0f}, {3.0f, 5.0f});
    EXPECT_FLOAT_EQ(p.x, 1.6f);
    EXPECT_FLOAT_EQ(p.y, 2.2f);
}

TEST(PIDController, CombinesProportionalIntegralAndDerivativeTerms) {
    PIDController pid(2.0f, 0.5f, 0.25f);
    // integral 1 * 0.5 = 0.5, derivative (1 - 0) / 0.5 = 2
    EXPECT_FLOAT_EQ(pid.UpdatePID(1.0f, 0.5f), 2.0f + 0.25f + 0.5f);
    // integral 0.5 + 3 * 0.25 = 1.25, derivative (3 - 1) / 0.25 = 8
    EXPECT_FLOAT_EQ(pid.UpdatePID(3.0f, 0.25f), 6.0f + 0.625f + 2.0f);
    // Changing a gain leaves the stored integral and last error alone. With the derivative gain at
    // 0, the next output is only the error plus half the integral.
    pid.SetKd(0.0f);
    pid.SetKp(1.0f);
    EXPECT_FLOAT_EQ(pid.Kp(), 1.0f);
    // integral 1.25 - 1 * 1 = 0.25
    EXPECT_FLOAT_EQ(pid.UpdatePID(-1.0f, 1.0f), -1.0f + 0.125f);
}

// The derivative (5 - 2) / 0 has to be left out, and the integral stays at 2. The error of 5 is
// still remembered, as the next step measures its change from it.
TEST(PIDController, AStepWithNoTimeStaysFinite) {
    PIDController pid(1.0f, 1.0f, 1.0f);
    pid.UpdatePID(2.0f, 1.0f); // integral 2
    const float output = pid.UpdatePID(5.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(output));
    EXPECT_FLOAT_EQ(output, 5.0f + 2.0f);
    // The controller carries on normally afterwards: derivative (6 - 5) / 1, integral 2 + 6.
    EXPECT_FLOAT_EQ(pid.UpdatePID(6.0f, 1.0f), 6.0f + 8.0f + 1.0f);
}

} // namespace
} // namespace twinspot
