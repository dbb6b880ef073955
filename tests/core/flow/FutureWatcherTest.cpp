/*
 * Checks that a watcher holds a set of futures which drop out by themselves when they complete or
 * are cancelled. Cancelling through the watcher is the exception, as the futures then stay in the
 * set. The watcher may also be destroyed before the futures it watches.
 */
#include "core/flow/FutureWatcher.h"

#include "ProbeFuture.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

using testing::Journal;
using testing::ProbeFuture;

TEST(FutureWatcher, EndedFuturesLeaveTheSet) {
    Journal journal;
    FutureWatcher watcher;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    watcher.AddFuture(a);
    watcher.AddFuture(a);
    watcher.AddFuture(b);
    // Null is ignored here, whereas the queue and the scenario throw for it. The four calls
    // therefore leave two entries, a and b.
    watcher.AddFuture(nullptr);
    EXPECT_EQ(watcher.FuturesCount(), 2u) << "a future added twice is watched once";
    a->Complete();
    EXPECT_EQ(watcher.FuturesCount(), 1u);
    EXPECT_EQ(watcher.Futures(), (std::vector<FuturePtr>{b}));
    b->Cancel();
    EXPECT_EQ(watcher.FuturesCount(), 0u);

    auto done = ProbeFuture::Make("done", journal);
    done->Complete();
    watcher.AddFuture(done);
    EXPECT_EQ(watcher.FuturesCount(), 0u) << "an ended future leaves at once";
}

TEST(FutureWatcher, CancelFuturesCancelsAllAndKeepsThem) {
    Journal journal;
    FutureWatcher watcher;
    std::vector<std::shared_ptr<ProbeFuture>> futures;
    for (const char* name : {"a", "b", "c"}) {
        futures.push_back(ProbeFuture::Make(name, journal));
        futures.back()->Run();
        watcher.AddFuture(futures.back());
    }
    watcher.CancelFutures();
    for (const auto& future : futures) {
        EXPECT_TRUE(future->IsCancelled());
    }
    // A single b->Cancel() in the test above removes b, but CancelFutures leaves the count at 3.
    // Callers must not take an empty set as the sign that it has run.
    EXPECT_EQ(watcher.FuturesCount(), 3u);
}

TEST(FutureWatcher, FutureEndingAfterTheWatcherIsGoneIsHarmless) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    {
        FutureWatcher watcher;
        watcher.AddFuture(a);
    }
    // The watcher is gone by now, so a's completion must not call back into it.
    a->Complete();
    EXPECT_TRUE(a->IsDone());
}

} // namespace
} // namespace twinspot
