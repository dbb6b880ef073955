/*
 * Drives a FutureQueue by hand with probe futures and compares a shared journal with the exact
 * expected order. The probes write their own run, done and cancel steps, while the fixture's
 * listeners write the queue's events into the same vector, so one comparison checks how both sides
 * interleave. No game loop is involved: a step happens inside the call to AddFuture, Complete or
 * Cancel that causes it.
 */
#include "core/flow/FutureQueue.h"

#include "ProbeFuture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace twinspot {
namespace {

using testing::Journal;
using testing::ProbeFuture;

class FutureQueueTest : public ::testing::Test {
protected:
    FutureQueueTest() {
        queue.FutureCompleted().Add([this](IFuture& f) {
                                   journal.push_back(std::string("completed") + (f.IsCancelled() ? "(cancelled)" : ""));
                               })
            .Release();
        queue.AllFutureCompleted().Add([this] { journal.push_back("all"); }).Release();
    }

    // Declared before the queue, so it is destroyed after it and the listeners' target outlives
    // the queue that calls them.
    Journal journal;
    FutureQueue queue;
};

TEST_F(FutureQueueTest, RunsOneAtATimeAndTellsTheEndOnce) {
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    queue.AddFuture(a);
    queue.AddFuture(b);
    EXPECT_EQ(journal, (Journal{"a.run"}));
    // The running future counts too: a runs and b waits, which gives 2.
    EXPECT_EQ(queue.FuturesCount(), 2u);

    a->Complete();
    // The order is part of the contract: a reports its own end, then the queue reports it, and
    // only then does b start.
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "completed", "b.run"}));
    b->Complete();
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "completed", "b.run", "b.done", "all", "completed"}))
        << "for the last future AllFutureCompleted comes before its FutureCompleted";
    EXPECT_EQ(queue.FuturesCount(), 0u);
}

// b completes inside its own Run, so the single CancelCurrent call carries the queue through to
// its end before it returns.
TEST_F(FutureQueueTest, CancelCurrentStartsTheNext) {
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal, true);
    queue.AddFuture(a);
    queue.AddFuture(b);
    queue.CancelCurrent();
    EXPECT_EQ(journal,
              (Journal{"a.run", "a.cancel", "completed(cancelled)", "b.run", "b.done", "all", "completed"}));
}

// Unlike CancelCurrent, Cancel raises neither FutureCompleted nor AllFutureCompleted. b gets a
// cancel entry without ever having had a run entry.
TEST_F(FutureQueueTest, CancelCancelsEverythingQueuedWithoutEvents) {
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    queue.AddFuture(a);
    queue.AddFuture(b);
    queue.Cancel();
    EXPECT_EQ(journal, (Journal{"a.run", "a.cancel", "b.cancel"}));
    EXPECT_FALSE(b->WasRun());
    EXPECT_EQ(queue.FuturesCount(), 0u);

    // c goes through the idle queue entirely inside AddFuture. "completed" is the last entry
    // because "all" comes before it for a last future.
    auto c = ProbeFuture::Make("c", journal, true);
    queue.AddFuture(c);
    EXPECT_EQ(journal.back(), "completed") << "the queue works again after Cancel";
}

// Covers two different states: one future has run but not ended, the other has ended without being
// run.
TEST_F(FutureQueueTest, RejectsFuturesThatRanOrEnded) {
    auto ran = ProbeFuture::Make("ran", journal);
    ran->Run();
    auto done = ProbeFuture::Make("done", journal);
    done->Complete();
    // EXPECT_THROW checks only the type, so the message needs an explicit catch.
    try {
        queue.AddFuture(ran);
        FAIL() << "a future that ran was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "future already run or completed");
    }
    EXPECT_THROW(queue.AddFuture(done), std::logic_error);
    // std::invalid_argument derives from std::logic_error, so naming the derived type keeps null
    // apart from the rejections above.
    EXPECT_THROW(queue.AddFuture(nullptr), std::invalid_argument);
    EXPECT_EQ(queue.FuturesCount(), 0u);
}

TEST_F(FutureQueueTest, WaitingFutureCancelledBeforeItsTurnLeavesTheLine) {
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    queue.AddFuture(a);
    queue.AddFuture(b);
    queue.AddFuture(c);
    b->Cancel();
    // A waiting future cancelled by itself is reported through FutureCompleted, whereas cancelling
    // the whole queue stays silent.
    EXPECT_EQ(journal, (Journal{"a.run", "b.cancel", "completed(cancelled)"}));
    EXPECT_FALSE(a->IsDone()) << "the running future is not disturbed";
    EXPECT_EQ(queue.FuturesCount(), 2u);
    a->Complete();
    EXPECT_EQ(journal.back(), "c.run");
}

TEST_F(FutureQueueTest, ListenerMayAddTheNextFuture) {
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    bool added = false;
    queue.AllFutureCompleted().Add([&] {
                                  // The flag limits the listener to one add. Without it a second
                                  // "all" would offer b again, and a future that has already run
                                  // is rejected.
                                  if (!added) {
                                      added = true;
                                      queue.AddFuture(b);
                                  }
                              })
        .Release();
    queue.AddFuture(a);
    a->Complete();
    // "b.run" stands between "all" and a's "completed" because AddFuture starts b at once, nested
    // inside the handling of a's end.
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "all", "b.run", "completed"}));
    EXPECT_TRUE(b->WasRun());
}

// The test still holds a when the queue dies. The entry is "a.done", not "a.cancel", so destroying
// a queue does not cancel its running future.
TEST_F(FutureQueueTest, DestroyedQueueDetachesFromItsFutures) {
    auto a = ProbeFuture::Make("a", journal);
    {
        FutureQueue local;
        local.AddFuture(a);
    }
    a->Complete();
    EXPECT_EQ(journal, (Journal{"a.run", "a.done"}));
}

} // namespace
} // namespace twinspot
