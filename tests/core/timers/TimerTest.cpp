/*
 * Checks a timer's readings, listeners, disposal and equality against clocks under the test's
 * control. Time and frame number are moved separately, because the timer reads its clock at most
 * once per frame and would otherwise answer from its cache. Expected values follow from the
 * clock's reading at construction plus the duration.
 */
#include "core/timers/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace twinspot {
namespace {

// A clock whose readings can move without a new frame, to show the once-per-frame cache.
class SettableClock final : public IClock {
public:
    double Time() const override { return time; }
    double RealTime() const override { return realTime; }
    float DeltaTime() const override { return 0.0f; }
    float UnscaledDeltaTime() const override { return 0.0f; }
    std::int64_t FrameCount() const override { return frame; }

    // Open to the tests, which set the time with or without moving to a new frame.
    double time = 0.0;
    double realTime = 0.0;
    std::int64_t frame = 0;
};

TEST(Timer, ReadingsFollowItsClockFromConstruction) {
    SettableClock clock;
    clock.time = 10.0;
    clock.realTime = 100.0;
    Timer timer(clock, 1, 1.0f, false);
    EXPECT_DOUBLE_EQ(timer.End(), 11.0);
    clock.time = 10.5;
    // A new frame is needed for the new time to count.
    ++clock.frame;
    EXPECT_FLOAT_EQ(timer.Remaining(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Progress(), 0.5f);
    clock.time = 12.0;
    ++clock.frame;
    EXPECT_FLOAT_EQ(timer.Remaining(), 0.0f) << "never negative";
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);

    Timer real(clock, 2, 2.0f, true);
    // A realtime timer starts from the real time of 100, not from the scaled time, which is 12 by
    // now.
    EXPECT_DOUBLE_EQ(real.End(), 102.0);
    EXPECT_TRUE(real.IsRealtime());
}

TEST(Timer, RemainingIsReadFromTheClockAtMostOncePerFrame) {
    SettableClock clock;
    Timer timer(clock, 1, 4.0f, false);
    clock.frame = 1;
    clock.time = 1.0;
    EXPECT_FLOAT_EQ(timer.Remaining(), 3.0f);
    // The clock would now give 4 - 2 = 2, but the 3 read earlier in this frame still stands until
    // the frame number changes.
    clock.time = 2.0; // same frame
    EXPECT_FLOAT_EQ(timer.Remaining(), 3.0f);
    clock.frame = 2;
    EXPECT_FLOAT_EQ(timer.Remaining(), 2.0f);
}

TEST(Timer, TickAndDoneCallTheirListenersAndDisposeSilencesThem) {
    ManualClock clock;
    int ticks = 0;
    int dones = 0;
    Timer timer(
        clock, 1, 1.0f, false, [&](ITimer&) { ++ticks; }, [&](ITimer&) { ++dones; });
    timer.Tick();
    timer.Done();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(dones, 1);
    int disposed = 0;
    // Release keeps the listener attached after the temporary connection is gone.
    timer.OnDisposed().Add([&](IDisposableObject&) { ++disposed; }).Release();
    timer.Dispose();
    timer.Dispose();
    timer.Tick();
    timer.Done();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(dones, 1);
    // The second Dispose must not announce the disposal again.
    EXPECT_EQ(disposed, 1);
    EXPECT_FLOAT_EQ(timer.Remaining(), 1.0f) << "a disposed timer still answers its readings";
}

TEST(Timer, EqualityByIdentityOrByIdAndDuration) {
    ManualClock clock;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Timer a(clock, 5, 1.0f, false);
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(nullptr));
    // Differs from the first timer only in its realtime flag, which therefore plays no part in
    // equality.
    const Timer sameIdAndDuration(clock, 5, 1.0f, true);
    EXPECT_TRUE(a.Equals(&sameIdAndDuration));
    const Timer differentId(clock, 6, 1.0f, false);
    const Timer differentDuration(clock, 5, 2.0f, false);
    EXPECT_FALSE(a.Equals(&differentId));
    EXPECT_FALSE(a.Equals(&differentDuration));
    const Timer nanA(clock, 7, nan, false);
    const Timer nanB(clock, 7, nan, false);
    // A plain == on the durations would say no, since NaN never equals itself.
    EXPECT_TRUE(nanA.Equals(&nanB)) << "two NaN durations count as equal";
}

} // namespace
} // namespace twinspot
