/*
 * Checks AsyncFunc, which starts a coroutine through a CoroutineService, reports whether it is
 * still running and raises Finished when it reaches its end. The fixture drives time by hand: a
 * test calls Start, then Frame until the awaited time has passed. Stopping, restarting or
 * destroying the AsyncFunc must end the routine without raising Finished.
 */
#include "core/flow/AsyncFunc.h"

#include "LoopFixture.h"
#include "core/flow/FutureUtils.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

class AsyncFuncTest : public testing::LoopFixture {
protected:
    void Frame(float delta = FRAME) {
        // The base frame goes first, so that a wait ending in this frame can resume its routine in
        // the same call. The tests rely on this when a single Frame(0.1f) finishes a 0.1 wait.
        LoopFixture::Frame(delta);
        coroutines.RunFrame();
    }

    CoroutineService coroutines{clock};
};

TEST_F(AsyncFuncTest, RunsToItsEndThenRaisesFinished) {
    int finished = 0;
    std::vector<int> seen;
    AsyncFunc<int> func(coroutines, [&](int value) -> Routine {
        seen.push_back(value);
        co_yield FutureUtils::Wait(0.1f, false)->Run();
        seen.push_back(value * 10);
    });
    func.Finished().Add([&] { ++finished; }).Release();
    func.Start(4);
    EXPECT_TRUE(func.IsProcessing());
    Frame(0.1f);
    EXPECT_EQ(seen, (std::vector<int>{4, 40}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(func.IsProcessing());
}

TEST_F(AsyncFuncTest, StartStopsTheRunningInstanceWithoutFinished) {
    int finished = 0;
    int started = 0;
    AsyncFunc<> func(coroutines, [&]() -> Routine {
        ++started;
        co_yield FutureUtils::Wait(1.0f, false)->Run();
    });
    func.Finished().Add([&] { ++finished; }).Release();
    func.Start();
    func.Start();
    // No frame has run yet: Start itself carries the body to its first co_yield, so both starts
    // are already counted.
    EXPECT_EQ(started, 2);
    // Seventy default frames have to add up to more than the one-second wait.
    for (int i = 0; i < 70; ++i) {
        Frame();
    }
    EXPECT_EQ(finished, 1) << "only the second instance finished";
    EXPECT_EQ(coroutines.RunningCount(), 0u);
}

TEST_F(AsyncFuncTest, StopEndsItSilently) {
    int finished = 0;
    AsyncFunc<> func(coroutines, []() -> Routine { co_yield nullptr; });
    func.Finished().Add([&] { ++finished; }).Release();
    func.Start();
    func.Stop();
    func.Stop();
    EXPECT_FALSE(func.IsProcessing());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(coroutines.RunningCount(), 0u);
}

TEST_F(AsyncFuncTest, RoutineEndingInsideStartIsNotProcessing) {
    int finished = 0;
    AsyncFunc<> func(coroutines, []() -> Routine { co_return; });
    func.Finished().Add([&] { ++finished; }).Release();
    func.Start();
    // The body ends without yielding, so Finished is raised before Start returns, with no frame
    // needed.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(func.IsProcessing());
}

TEST_F(AsyncFuncTest, DestroyedWhileRunningStopsItsRoutine) {
    {
        AsyncFunc<> func(coroutines, []() -> Routine { co_yield FutureUtils::Wait(0.1f, false)->Run(); });
        func.Start();
    }
    EXPECT_EQ(coroutines.RunningCount(), 0u);
    // Passes the end of the 0.1 wait after func is gone, so a callback still aimed at it would
    // fire here.
    Frame(0.2f);
}

TEST_F(AsyncFuncTest, FinishedListenerMayRestartIt) {
    int runs = 0;
    AsyncFunc<> func(coroutines, [&]() -> Routine {
        ++runs;
        co_yield FutureUtils::Wait(0.1f, false)->Run();
    });
    func.Finished().Add([&] {
                       // The restart happens inside the notification of the previous end. The
                       // third finish finds runs at 3 and leaves it stopped; the remaining frames
                       // show that nothing starts again.
                       if (runs < 3) {
                           func.Start();
                       }
                   })
        .Release();
    func.Start();
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(func.IsProcessing());
}

} // namespace
} // namespace twinspot
