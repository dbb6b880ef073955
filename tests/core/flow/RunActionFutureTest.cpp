/*
 * Checks two futures that finish inside their own Run, one after calling an action and one with
 * nothing to do. Neither needs a game loop or a container.
 */
#include "core/flow/RunActionFuture.h"

#include <gtest/gtest.h>

#include "core/flow/DummyBreakFuture.h"
#include "core/futures/FuturePool.h"

namespace twinspot {
namespace {

TEST(RunActionFuture, CallsTheActionAndCompletesInsideRun) {
    int calls = 0;
    auto future = FuturePool::Take<RunActionFuture>();
    future->Initialize([&] { ++calls; });
    future->Run();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(future->IsDone());

    auto again = FuturePool::Take<RunActionFuture>();
    EXPECT_EQ(again, future) << "it went back to the pool";
    // Run without a new Initialize: a future with no action still completes, and calls stays at 1.
    again->Run();
    EXPECT_EQ(calls, 1) << "the action was dropped when the future ended";
    EXPECT_TRUE(again->IsDone());
}

TEST(RunActionFuture, ActionMayCancelItsOwnFuture) {
    auto future = std::make_shared<RunActionFuture>();
    int calls = 0;
    future->Initialize([&] {
        ++calls;
        // The cancel arrives in the middle of Run. When the action returns, Run must not turn the
        // cancelled future into a completed one.
        future->Cancel();
    });
    future->Run();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(future->IsCancelled());
    EXPECT_FALSE(future->IsDone());
}

TEST(DummyBreakFuture, CompletesInsideRun) {
    auto future = std::make_shared<DummyBreakFuture>();
    future->Run();
    EXPECT_TRUE(future->IsDone());
}

} // namespace
} // namespace twinspot
