/*
 * Checks timed futures and the FutureUtils factories on a real timers service with a hand-driven
 * clock. The factories return futures that have not been run; a test runs them, advances frames
 * and then looks at the future, the journal or the service's timer counts. Much of it concerns
 * endings other than a timer running out: cancellation, completion by the owner, reuse from the
 * pool and disposal of the service. The later tests put pooled waits inside routines, sequences
 * and composites to check that endings pass through them.
 */
#include "core/flow/WaitFuture.h"

#include "LoopFixture.h"
#include "ProbeFuture.h"
#include "core/flow/DelayFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/flow/WaitFramesFuture.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

using testing::Journal;
using testing::ProbeFuture;

class WaitOnTimers : public testing::LoopFixture {
protected:
    // Frames until the future ends (at most `limit`).
    int FramesUntilEnded(IFuture& future, float delta = FRAME, float realDelta = -1.0f, int limit = 1000) {
        int frames = 0;
        // Cancellation stops the count as well, so callers check IsDone separately. A future that
        // never ends gives back the limit.
        while (!future.IsDone() && !future.IsCancelled() && frames < limit) {
            Frame(delta, realDelta);
            ++frames;
        }
        return frames;
    }
};

TEST_F(WaitOnTimers, WaitEndsAtTheFirstFrameAtOrAfterItsTime) {
    auto wait = FutureUtils::Wait(0.1f, false);
    EXPECT_FALSE(wait->WasRun()) << "the factory does not run it";
    wait->Run();
    // 4 frames of 0.025 s make up the 0.1 s.
    EXPECT_EQ(FramesUntilEnded(*wait, 0.025f), 4);
    EXPECT_TRUE(wait->IsDone());
    // The service gets one more frame before its active timers are counted.
    Frame();
    EXPECT_EQ(timers->ActiveCount(), 0u);
}

TEST_F(WaitOnTimers, WaitCountsOnTheClockItWasGiven) {
    auto real = FutureUtils::Wait(1.0f, true);
    real->Run();
    auto game = FutureUtils::Wait(1.0f, false);
    game->Run();
    // Game time stands still; real time runs.
    EXPECT_EQ(FramesUntilEnded(*real, 0.0f, 0.25f), 4);
    // Over the same four frames the real clock gained 4 × 0.25 = 1 s while the game clock gained
    // nothing.
    EXPECT_FALSE(game->IsDone());
    game->Cancel();
}

TEST_F(WaitOnTimers, CancelledWaitStopsItsTimerAndReturnsToThePool) {
    int ended = 0;
    auto wait = FutureUtils::Wait(1.0f, false);
    wait->AddListener([&](IFuture& f) {
        ++ended;
        // The cancelled state is already set when listeners are called.
        EXPECT_TRUE(f.IsCancelled());
    });
    wait->Run();
    Frame();
    EXPECT_EQ(timers->ActiveCount(), 1u);
    wait->Cancel();
    // 80 frames of 1/60 s are about 1.33 s, past the 1 s the timer was set for. A timer that
    // survived the cancel would have fired by then and could have raised ended to 2.
    for (int i = 0; i < 80; ++i) {
        Frame();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(timers->ActiveCount(), 0u);
    EXPECT_EQ(FutureUtils::Wait(0.5f, false), wait) << "the same object comes back from the pool";
}

// Completing from outside must release the timer just as cancelling does; otherwise it would keep
// running for the rest of its second.
TEST_F(WaitOnTimers, WaitCompletedByItsOwnerLeavesNoTimer) {
    auto wait = FutureUtils::Wait(1.0f, false);
    wait->Run();
    Frame();
    wait->Complete();
    Frame();
    EXPECT_EQ(timers->ActiveCount(), 0u);
    EXPECT_TRUE(wait->IsDone());
}

TEST_F(WaitOnTimers, DelayCompletesWhenItsDelayedFutureCompletes) {
    Journal journal;
    auto delayed = ProbeFuture::Make("delayed", journal);
    auto delay = FutureUtils::Delay(0.5f, false, delayed);
    delay->Run();
    // The timer is up after about 5 frames of 0.1 s, and the remaining ones show that the delayed
    // future stays open. Returning the full limit of 20 means that it did not end earlier.
    EXPECT_EQ(FramesUntilEnded(*delayed, 0.1f, -1.0f, 20), 20) << "the delayed future runs but does not end";
    EXPECT_EQ(journal, (Journal{"delayed.run"}));
    EXPECT_FALSE(delay->IsDone()) << "the delay waits for the delayed future, not for its timer";
    delayed->Complete();
    EXPECT_TRUE(delay->IsDone());
}

TEST_F(WaitOnTimers, DelayedFutureRunsOnlyWhenTheTimeIsUp) {
    Journal journal;
    auto delayed = ProbeFuture::Make("delayed", journal, true);
    auto delay = FutureUtils::Delay(0.5f, false, delayed);
    delay->Run();
    Frame(0.25f);
    EXPECT_TRUE(journal.empty());
    // 0.25 + 0.25 reaches 0.5 s. The delayed future completes inside its own Run, so the delay
    // ends within the same frame.
    Frame(0.25f);
    EXPECT_EQ(journal, (Journal{"delayed.run", "delayed.done"}));
    EXPECT_TRUE(delay->IsDone());
}

// Cancellation passes down but not up: cancelling the delayed future leaves the delay open, with
// nothing left to end it but its owner.
TEST_F(WaitOnTimers, CancelledDelayedFutureLeavesTheDelayRunning) {
    Journal journal;
    auto delayed = ProbeFuture::Make("delayed", journal);
    auto delay = FutureUtils::Delay(0.1f, false, delayed);
    delay->Run();
    // 0.2 s is past the 0.1 s delay, so the delayed future is already running when it is
    // cancelled.
    Frame(0.2f);
    delayed->Cancel();
    Frame();
    EXPECT_FALSE(delay->IsDone());
    EXPECT_FALSE(delay->IsCancelled());
    delay->Cancel();
    EXPECT_TRUE(delay->IsCancelled());
}

// Only one frame of the 1 s delay has passed, yet the journal shows a run before the cancel.
// Whatever a delayed future does on Run therefore also happens when its delay is cancelled early.
TEST_F(WaitOnTimers, CancellingADelayEarlyStartsAndCancelsTheDelayedFuture) {
    Journal journal;
    auto delayed = ProbeFuture::Make("delayed", journal);
    auto delay = FutureUtils::Delay(1.0f, false, delayed);
    delay->Run();
    Frame();
    delay->Cancel();
    EXPECT_EQ(journal, (Journal{"delayed.run", "delayed.cancel"}));
    Frame();
    EXPECT_EQ(timers->ActiveCount(), 0u);
}

TEST_F(WaitOnTimers, DelayOfAFinishedFutureCompletesAtOnceWithoutATimer) {
    Journal journal;
    auto delayed = ProbeFuture::Make("delayed", journal);
    delayed->Complete();
    auto delay = FutureUtils::Delay(1.0f, false, delayed);
    delay->Run();
    EXPECT_TRUE(delay->IsDone());
    // No frame has run since the delay started, so the pending count is checked here instead of
    // the active one.
    EXPECT_EQ(timers->PendingCount(), 0u);
}

TEST_F(WaitOnTimers, DelayWithoutDelayedFutureIsAPlainWait) {
    auto delay = FutureUtils::Delay(0.5f, false, nullptr);
    delay->Run();
    // 2 × 0.25 s make up the 0.5 s, and the delay then completes by itself.
    EXPECT_EQ(FramesUntilEnded(*delay, 0.25f), 2);
    EXPECT_TRUE(delay->IsDone());
}

// The first use ends after one frame with most of its 0.5 s timer left, and the same object starts
// again with a 5 s delay. A timer callback that knew only the object would start the second
// delayed future far too early.
TEST_F(WaitOnTimers, DelayEndedEarlyIsNotReachedByItsTimerInItsNextUse) {
    Journal journal;
    auto delayed = ProbeFuture::Make("delayed", journal);
    auto delay = FutureUtils::Delay(0.5f, false, delayed);
    delay->Run();
    Frame();
    delayed->Run(); // someone else runs and completes the delayed future before the delay is up
    delayed->Complete();
    ASSERT_TRUE(delay->IsDone());

    auto second = ProbeFuture::Make("second", journal);
    auto reused = FutureUtils::Delay(5.0f, false, second);
    // The test proves something only if the pool returns the same object, hence the assert.
    ASSERT_EQ(reused, delay);
    reused->Run();
    // 40 frames are about 0.67 s: more than the first timer's 0.5 s, far less than the new 5 s.
    for (int i = 0; i < 40; ++i) {
        Frame(); // the first use's timer runs out meanwhile
    }
    EXPECT_FALSE(second->WasRun()) << "the old timer did not start the new delayed future";
    reused->Cancel();
}

TEST_F(WaitOnTimers, RoutineWaitsOnPooledFutures) {
    Journal journal;
    auto routine = FutureUtils::Coroutine(
        [&journal](std::string name, int frames) -> Routine {
            // name and frames are parameters, so the coroutine keeps its own copies across
            // suspensions. The journal capture belongs to the lambda object, which has to live as
            // long as the routine runs.
            journal.push_back(name + " starts");
            co_yield FutureUtils::Wait(0.05f, false)->Run();
            journal.push_back("waited");
            co_yield FuturePool::Take<WaitFramesFuture>()->Initialize(static_cast<float>(frames)).Run();
            journal.push_back("frames");
            co_yield FutureUtils::DummyBreak()->Run();
            journal.push_back("after break");
        },
        std::string("routine"), 2);
    routine->Run();
    EXPECT_EQ(journal, (Journal{"routine starts"}));
    // 0.03 s is short of the 0.05 s wait and 0.06 s is past it, so "waited" appears in the second
    // frame and the frame wait starts there.
    Frame(0.03f);
    Frame(0.03f);
    EXPECT_EQ(journal, (Journal{"routine starts", "waited"}));
    Frame();
    Frame();
    // The dummy break has already completed when it is yielded, so the routine reaches its end
    // without a further frame.
    EXPECT_EQ(journal, (Journal{"routine starts", "waited", "frames", "after break"}));
    EXPECT_TRUE(routine->IsDone());
}

TEST_F(WaitOnTimers, CancellingARoutineCancelsThePooledWaitItWaitsFor) {
    std::shared_ptr<WaitFuture> inner;
    auto routine = FutureUtils::Coroutine([&inner]() -> Routine {
        // Assigned to the test's variable from inside the routine, so the test can look at the
        // wait that the routine is suspended on.
        inner = FutureUtils::Wait(10.0f, false);
        co_yield inner->Run();
    });
    routine->Run();
    Frame();
    routine->Cancel();
    EXPECT_TRUE(inner->IsCancelled());
    Frame();
    EXPECT_EQ(timers->ActiveCount(), 0u);
}

TEST_F(WaitOnTimers, SequenceOfPooledWaitsAndActions) {
    int actions = 0;
    auto sequence = FutureUtils::SequenceFuture({FutureUtils::Wait(0.1f, false),
                                                 FutureUtils::ActonFuture([&] { ++actions; }),
                                                 FutureUtils::Wait(0.1f, true)});
    sequence->Run();
    EXPECT_EQ(actions, 0);
    Frame(0.1f);
    // The action completes inside its own Run, so the frame that ends the first wait also calls it
    // and moves on to the second wait.
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(sequence->IsDone());
    // The end is checked only after two more frames, so the test does not fix which of them
    // finishes the second wait.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(sequence->IsDone());
}

TEST_F(WaitOnTimers, CancelledCompositeReturnsItsPooledChildren) {
    auto first = FutureUtils::Wait(1.0f, false);
    auto second = FutureUtils::Wait(1.0f, false);
    CompositeFuture composite{first, second};
    composite.Run();
    Frame();
    composite.Cancel();
    // The fixture empties the pool before each test, so these 2 are exactly the children. They
    // count as idle although the test still holds pointers to them.
    EXPECT_EQ(FuturePool::IdleCount<WaitFuture>(), 2u);
}

TEST_F(WaitOnTimers, TaskFactoryRunsTheMethod) {
    int calls = 0;
    // Run here is a factory that only wraps the method; nothing is called until the task itself is
    // run.
    auto task = FutureUtils::Run([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    task->Run();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(task->IsDone());
}

TEST_F(WaitOnTimers, FuturesRunAndForgottenStillEnd) {
    int ended = 0;
    // Only completions count, so a future dropped or cancelled on the way would leave the total
    // below 2.
    const auto count = [&](IFuture& f) { ended += f.IsDone() ? 1 : 0; };
    // The returned pointer is a temporary that dies with the statement. From then on, the running
    // wait has to be kept alive from elsewhere.
    FutureUtils::Wait(0.1f, false)->AddListener(count).Run();
    FutureUtils::Delay(0.1f, false, FutureUtils::ActonFuture([] {}))->AddListener(count).Run();
    // 10 frames are about 0.17 s, enough for both 0.1 s timers.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(ended, 2) << "a running timed future is held by what it waits on";
}

TEST_F(WaitOnTimers, WaitIsReleasedWhenTheTimersServiceGoesAway) {
    std::weak_ptr<WaitFuture> weak;
    {
        // Made outside the pool, so that once this scope ends the timer is the only owner left.
        auto wait = std::make_shared<WaitFuture>();
        wait->SetTimersService(timers);
        wait->Initialize(10.0f, false).Run();
        weak = wait;
    }
    Frame();
    EXPECT_FALSE(weak.expired()) << "running, it is kept alive by its timer";
    // The fixture disposes the same service again in its destructor, so Dispose must tolerate a
    // second call.
    timers->Dispose();
    EXPECT_TRUE(weak.expired()) << "a disposed timer no longer holds it";
}

TEST_F(WaitOnTimers, TimedFutureWithoutServiceFailsToRun) {
    auto wait = std::make_shared<WaitFuture>();
    EXPECT_THROW(wait->Initialize(1.0f, false).Run(), std::logic_error);
    auto delay = std::make_shared<DelayFuture>();
    // A null delayed future is valid, as the plain wait above shows, so the exception comes from
    // the missing service.
    EXPECT_THROW(delay->Initialize(1.0f, false, nullptr).Run(), std::logic_error);
}

} // namespace
} // namespace twinspot
