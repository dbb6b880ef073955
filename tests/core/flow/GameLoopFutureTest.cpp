/*
 * Checks futures that wait by being updated from the game loop. A test calls Frame to advance the
 * hand-driven clock and run the loop once, then looks at the future and at how many listeners the
 * loop still has. Most futures come from the pool, which injects the loop from the fixture's
 * container; those made directly must be given it by hand. Several tests depend on the pool
 * handing out the same object again, so an old pointer and a new one may mean the same future.
 */
#include "LoopFixture.h"
#include "core/flow/WaitFramesFuture.h"
#include "core/flow/WaitRemoteConfigInitializationFuture.h"
#include "core/flow/WaitWhileFuture.h"
#include "core/log/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace twinspot {
namespace {

using WaitOnLoop = testing::LoopFixture;

TEST_F(WaitOnLoop, FramesCompleteOnTheNthUpdateAfterRun) {
    struct Case {
        float frames;
        int expectedUpdate;
    };
    // Zero and negative counts still take one update, and a fraction rounds up: 2.5 is not reached
    // after two updates, so the wait ends on the third.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-2, 1}, Case{2.5f, 3}}) {
        auto wait = FuturePool::Take<WaitFramesFuture>();
        wait->Initialize(c.frames).Run();
        EXPECT_FALSE(wait->IsDone()) << c.frames << ": never inside Run";
        int updates = 0;
        // The cap of 10 keeps a wait that never ends from hanging the test; the largest expected
        // value is 3.
        while (!wait->IsDone() && updates < 10) {
            Frame();
            ++updates;
        }
        EXPECT_EQ(updates, c.expectedUpdate) << c.frames;
        EXPECT_EQ(WaitingOnLoop(), 0u) << "it left the loop when it ended";
    }
}

TEST_F(WaitOnLoop, FramesFutureComesBackFromThePoolReset) {
    auto wait = FuturePool::Take<WaitFramesFuture>();
    wait->Initialize(1).Run();
    Frame();
    ASSERT_TRUE(wait->IsDone());
    auto again = FuturePool::Take<WaitFramesFuture>();
    // The pool hands the object out again although the test still holds it. From here on, wait and
    // again show the same state.
    EXPECT_EQ(again, wait);
    EXPECT_FALSE(again->IsDone());
    again->Initialize(2).Run();
    // One frame must not be enough: a count left over from the first use would end the wait here.
    Frame();
    EXPECT_FALSE(again->IsDone());
    Frame();
    EXPECT_TRUE(again->IsDone());
}

TEST_F(WaitOnLoop, CancelledFramesFutureLeavesTheLoop) {
    auto wait = FuturePool::Take<WaitFramesFuture>();
    wait->Initialize(5).Run();
    EXPECT_EQ(WaitingOnLoop(), 1u);
    wait->Cancel();
    // Cancel takes the future off the loop at once, with no frame in between.
    EXPECT_EQ(WaitingOnLoop(), 0u);
    Frame();
    EXPECT_TRUE(wait->IsCancelled());
}

TEST_F(WaitOnLoop, DisposedFramesFutureIsDroppedAndReuseRevivesIt) {
    auto wait = std::make_shared<WaitFramesFuture>();
    wait->SetGameLoopService(loop);
    wait->Initialize(1).Run();
    wait->Dispose();
    Frame();
    EXPECT_FALSE(wait->IsDone()) << "a disposed future is not updated";
    // Read after a frame has run, so the test does not demand that Dispose itself removes the
    // listener.
    EXPECT_EQ(WaitingOnLoop(), 0u);

    // The future is ended before it is reused. Reuse clears the disposed state and keeps the loop
    // set earlier, since the next Run works without another SetGameLoopService.
    wait->Cancel();
    EXPECT_TRUE(wait->Reuse());
    EXPECT_FALSE(wait->IsDisposed());
    wait->Initialize(1).Run();
    Frame();
    EXPECT_TRUE(wait->IsDone());
}

TEST_F(WaitOnLoop, FutureWithoutLoopFailsToRun) {
    // Made outside the pool, so nothing has injected a loop.
    auto wait = std::make_shared<WaitFramesFuture>();
    EXPECT_THROW(wait->Initialize(1).Run(), std::logic_error);
}

// Despite the name, the wait ends when the predicate returns true and goes on while it returns
// false. The predicate is asked once per frame: 0 times after Run, 1 after the first frame, 2
// after the second.
TEST_F(WaitOnLoop, WhileCompletesOnTheFirstUpdateItsConditionHolds) {
    int asked = 0;
    bool ready = false;
    auto wait = FuturePool::Take<WaitWhileFuture>();
    wait->Initialize([&] {
        ++asked;
        return ready;
    });
    wait->Run();
    EXPECT_EQ(asked, 0) << "not asked inside Run";
    Frame();
    EXPECT_FALSE(wait->IsDone());
    ready = true;
    Frame();
    EXPECT_TRUE(wait->IsDone());
    EXPECT_EQ(asked, 2);
    Frame();
    EXPECT_EQ(asked, 2) << "asked no more once done";
}

// The missing predicate is logged rather than thrown out of the frame, one error per update, so
// two frames give 2. The wait stays open until someone cancels it.
TEST_F(WaitOnLoop, WhileWithoutPredicateFailsEveryFrameAndKeepsWaiting) {
    ScopedLogCapture log;
    auto wait = FuturePool::Take<WaitWhileFuture>();
    wait->Run();
    Frame();
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("WaitWhileFuture"));
    EXPECT_FALSE(wait->IsDone());
    wait->Cancel();
}

TEST_F(WaitOnLoop, WhilePredicateMayThrowOrEndItsOwnFuture) {
    ScopedLogCapture log;
    int asked = 0;
    auto throwing = FuturePool::Take<WaitWhileFuture>();
    throwing->Initialize([&]() -> bool {
        // Only the first call throws. The exception's text ends up in the log, and the future
        // stays on the loop to be asked again.
        if (++asked == 1) {
            throw std::runtime_error("not yet");
        }
        return true;
    });
    throwing->Run();
    Frame();
    EXPECT_TRUE(log.Contains("not yet"));
    EXPECT_FALSE(throwing->IsDone());
    Frame();
    EXPECT_TRUE(throwing->IsDone()) << "the predicate is asked again after it threw";

    std::shared_ptr<WaitWhileFuture> selfCancelling = FuturePool::Take<WaitWhileFuture>();
    // A raw pointer is captured because a shared_ptr inside the stored predicate would make the
    // future own itself.
    IFuture* raw = selfCancelling.get();
    selfCancelling->Initialize([raw] {
        raw->Cancel();
        return true;
    });
    selfCancelling->Run();
    Frame();
    EXPECT_TRUE(selfCancelling->IsCancelled());
    EXPECT_FALSE(selfCancelling->IsDone()) << "a predicate that cancelled its future does not complete it";
    EXPECT_EQ(WaitingOnLoop(), 0u);
}

// The predicate cancels its future, takes the same object from the pool and starts it with a new
// condition, all before returning. When its true arrives the object is running again, so checking
// only whether the future has ended would not reveal that the answer belongs to the earlier use.
TEST_F(WaitOnLoop, WhilePredicateThatReusesItsFutureLeavesTheNewUseAlone) {
    auto wait = FuturePool::Take<WaitWhileFuture>();
    bool secondReady = false;
    wait->Initialize([&] {
        wait->Cancel();
        auto reused = FuturePool::Take<WaitWhileFuture>();
        EXPECT_EQ(reused, wait);
        reused->Initialize([&] { return secondReady; }).Run();
        return true; // an answer for the ended use
    });
    wait->Run();
    Frame();
    EXPECT_FALSE(wait->IsDone()) << "the old answer does not complete the new use";
    secondReady = true;
    Frame();
    EXPECT_TRUE(wait->IsDone());
}

struct FakeRemoteConfig {
    // The wait is a template over the config type, and this flag is the only member it can read
    // here.
    bool DataLoaded = false;
};

TEST_F(WaitOnLoop, RemoteConfigWaitCompletesWhenTheDataHasArrived) {
    auto config = std::make_shared<FakeRemoteConfig>();
    // Bound before the first Take, because the pool injects from this container.
    container.BindInstance<FakeRemoteConfig>(config);
    using Wait = WaitRemoteConfigInitializationFuture<FakeRemoteConfig>;

    auto waiting = FuturePool::Take<Wait>();
    waiting->Run();
    Frame();
    EXPECT_FALSE(waiting->IsDone());
    config->DataLoaded = true;
    Frame();
    EXPECT_TRUE(waiting->IsDone());
    EXPECT_EQ(WaitingOnLoop(), 0u);

    // Unlike the frame and predicate waits, this one checks its condition inside Run as well, so
    // no frame is needed.
    auto already = FuturePool::Take<Wait>();
    already->Run();
    EXPECT_TRUE(already->IsDone()) << "loaded data completes it inside Run";
}

} // namespace
} // namespace twinspot
