#include <gtest/gtest.h>

#include "engine/frame/EngineClock.h"

namespace twinspot {
namespace {

TEST(EngineClockTest, GameTimeFollowsRealTimeScaledAndClampedPerFrame) {
    EngineClock clock;
    const IClock& asClock = clock;
    clock.BeginFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(asClock.DeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(asClock.FrameCount(), 1);

    // A stall: real time counts it all, game time at most the maximum step.
    clock.BeginFrame(2.0);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), EngineClock::DEFAULT_MAXIMUM_DELTA_TIME);
    EXPECT_NEAR(clock.RealTime(), 2.0 + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(clock.Time(), 1.0 / 60.0 + EngineClock::DEFAULT_MAXIMUM_DELTA_TIME, 1e-6);

    clock.SetTimeScale(0.5f);
    clock.SetMaximumDeltaTime(0.1f);
    clock.BeginFrame(0.05);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.025f);
    clock.BeginFrame(1.0);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    clock.SetTimeScale(-1.0f);
    clock.BeginFrame(-3.0); // a clock going backwards counts as no time
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.0f);

    clock.Reset();
    EXPECT_EQ(clock.FrameCount(), 0);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.0);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f) << "settings survive a reset";
}

} // namespace
} // namespace twinspot
