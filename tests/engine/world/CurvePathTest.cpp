#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/CurvePath.h"

namespace twinspot {
namespace {

// A straight path from (0, 0) to (10, 0) whose handles bunch towards the start: the curve's own
// parameter runs unevenly along it, so only a path measured by distance gives evenly spaced points.
CurvePath Straight() { return CurvePath({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {10.0f, 0.0f}}); }

// Two segments: a quarter circle of radius 1 from (1, 0) to (0, 1) (handles at the usual 0.5523), then
// straight on to (-3, 1).
CurvePath QuarterThenLine() {
    const float k = 0.5523f;
    return CurvePath({{1.0f, 0.0f}, {1.0f, k}, {k, 1.0f}, {0.0f, 1.0f}, {-1.0f, 1.0f}, {-2.0f, 1.0f}, {-3.0f, 1.0f}});
}

TEST(CurvePath, MeasuresItsLengthAlongTheCurve) {
    EXPECT_NEAR(Straight().Length(), 10.0f, 1e-3f);
    const auto path = QuarterThenLine();
    EXPECT_EQ(path.SegmentCount(), 2U);
    EXPECT_NEAR(path.Length(), 3.14159265f / 2.0f + 3.0f, 2e-3f);
}

TEST(CurvePath, PointsByDistanceAndTimeAreEvenlySpacedAlongThePath) {
    const auto path = Straight();
    for (float d : {0.0f, 1.0f, 2.5f, 5.0f, 7.25f, 10.0f}) {
        EXPECT_NEAR(path.PointAtDistance(d, EndOfPath::Stop).x, d, 2e-3f) << d;
        EXPECT_NEAR(path.PointAtTime(d / 10.0f, EndOfPath::Stop).x, d, 2e-3f) << d;
    }
    const auto bent = QuarterThenLine();
    // Half way round the quarter circle lies on the circle at 45 degrees.
    const Vector2 middle = bent.PointAtDistance(3.14159265f / 4.0f);
    EXPECT_NEAR(middle.x, std::sqrt(0.5f), 2e-3f);
    EXPECT_NEAR(middle.y, std::sqrt(0.5f), 2e-3f);
    // One unit past the corner lies on the straight part.
    const Vector2 onLine = bent.PointAtDistance(3.14159265f / 2.0f + 1.0f);
    EXPECT_NEAR(onLine.x, -1.0f, 3e-3f);
    EXPECT_NEAR(onLine.y, 1.0f, 1e-4f);
}

TEST(CurvePath, LoopsPastEitherEndOrStopsThere) {
    const auto path = Straight();
    const struct {
        float time;
        EndOfPath end;
        float x;
    } cases[] = {
        {1.25f, EndOfPath::Loop, 2.5f},
        {2.5f, EndOfPath::Loop, 5.0f},
        {-0.25f, EndOfPath::Loop, 7.5f},
        {1.25f, EndOfPath::Stop, 10.0f},
        {-0.5f, EndOfPath::Stop, 0.0f},
        {1.0f, EndOfPath::Stop, 10.0f},
        {1.0f, EndOfPath::Loop, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(path.PointAtTime(c.time, c.end).x, c.x, 2e-3f) << c.time;
        EXPECT_NEAR(path.PointAtDistance(c.time * 10.0f, c.end).x, c.x, 2e-3f) << c.time;
    }
}

TEST(CurvePath, WithoutAWholeSegmentIsItsFirstPoint) {
    EXPECT_EQ(CurvePath().PointAtTime(0.5f), (Vector2{}));
    EXPECT_EQ(CurvePath({{2.0f, 3.0f}, {4.0f, 5.0f}}).PointAtDistance(1.0f), (Vector2{2.0f, 3.0f}));
    EXPECT_EQ(CurvePath({{2.0f, 3.0f}}).Length(), 0.0f);
    // Points after the last whole segment are left out.
    const CurvePath partial({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}, {9.0f, 9.0f}});
    EXPECT_EQ(partial.SegmentCount(), 1U);
    EXPECT_NEAR(partial.Length(), 3.0f, 1e-4f);
    EXPECT_NEAR(partial.PointAtTime(1.0f, EndOfPath::Stop).x, 3.0f, 1e-4f);
}

} // namespace
} // namespace twinspot
