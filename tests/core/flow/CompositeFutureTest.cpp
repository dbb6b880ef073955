/*
 * Checks two ways of grouping futures: CompositeFuture runs its children together and
 * SequenceFuture runs them one after another. Most tests let ProbeFuture children write entries
 * such as "a.run" or "b.cancel" to a shared Journal, add the group's own entries through Record,
 * and compare the whole list, so that order counts as much as content. A probe made with a third
 * argument of true ends inside its own Run; the others wait for the test to call Complete or
 * Cancel. Several tests cancel, reuse or drop a group from a listener, while the group is still at
 * work.
 */
#include "core/flow/CompositeFuture.h"

#include "ProbeFuture.h"
#include "core/flow/DummyBreakFuture.h"
#include "core/flow/SequenceFuture.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

using testing::Journal;
using testing::ProbeFuture;

// Builds a listener that logs the line with the future's state at the moment of the call. The
// journal is held by reference and must outlive the future; the line is copied.
IFuture::Listener Record(Journal& journal, std::string line) {
    return [&journal, line](IFuture& f) {
        journal.push_back(line + (f.IsCancelled() ? "(cancelled)" : f.IsDone() ? "(done)"
                                                                               : ""));
    };
}

TEST(CompositeFuture, WithoutChildrenCompletesInsideRunAfterStarted) {
    Journal journal;
    auto composite = std::make_shared<CompositeFuture>();
    composite->AddListenerOnRun(Record(journal, "started"));
    composite->AddListener(Record(journal, "completed"));
    composite->AddListenerOnFinalize(Record(journal, "finalized"));
    composite->Run();
    // The started entry already says done: with no children the group is finished before its
    // listeners hear of the run, yet they are still told in the usual order.
    EXPECT_EQ(journal, (Journal{"started(done)", "completed(done)", "finalized(done)"}));
    EXPECT_TRUE(composite->IsDone());
    EXPECT_FALSE(composite->WasRun());
}

TEST(CompositeFuture, ChildrenFinishingInsideTheirRunCompleteItBeforeRunReturns) {
    Journal journal;
    // The list type is spelled out because make_shared can't deduce it from braces.
    auto composite = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{
        ProbeFuture::Make("a", journal, true), nullptr, ProbeFuture::Make("b", journal, true)});
    EXPECT_EQ(composite->FuturesCount(), 2u) << "empty entries are skipped";
    composite->AddListener(Record(journal, "composite"));
    composite->Run();
    // When a ends, b has not run yet, and the group must not take that as the end of all its
    // children.
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "b.run", "b.done", "composite(done)"}));
    EXPECT_EQ(composite->FuturesCount(), 0u);
}

TEST(CompositeFuture, RunsChildrenTogetherAndEndsWithTheLast) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    CompositeFuture composite{a, b, c};
    composite.AddListener(Record(journal, "composite"));
    composite.Run();
    EXPECT_EQ(journal, (Journal{"a.run", "b.run", "c.run"}));
    EXPECT_TRUE(composite.WasRun());

    b->Cancel(); // a cancelled child counts as ended; the composite goes on
    EXPECT_FALSE(composite.IsCancelled());
    // Ended children leave the count at once, whether they were cancelled or completed.
    EXPECT_EQ(composite.FuturesCount(), 2u);
    c->Complete();
    a->Complete();
    EXPECT_EQ(journal,
              (Journal{"a.run", "b.run", "c.run", "b.cancel", "c.done", "a.done", "composite(done)"}));
    // One cancelled child does not colour the result: the group is done, not cancelled.
    EXPECT_TRUE(composite.IsDone());
    EXPECT_FALSE(composite.IsCancelled());
    EXPECT_FALSE(composite.WasRun());
}

TEST(CompositeFuture, CancelCancelsTheChildrenStillRunning) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    CompositeFuture composite{a, b};
    composite.AddListener(Record(journal, "composite"));
    composite.Run();
    a->Complete();
    composite.Cancel();
    composite.Cancel();
    // The finished a gets no cancel entry, and the second Cancel adds nothing.
    EXPECT_EQ(journal, (Journal{"a.run", "b.run", "a.done", "b.cancel", "composite(cancelled)"}));
    EXPECT_TRUE(a->IsDone());
    EXPECT_TRUE(b->IsCancelled());
    EXPECT_FALSE(composite.WasRun());
    EXPECT_EQ(composite.FuturesCount(), 0u);

    composite.Run();
    EXPECT_EQ(journal.size(), 5u) << "a cancelled composite does not run again";
}

TEST(CompositeFuture, CancelBeforeRunCancelsEveryChild) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    CompositeFuture composite{a};
    composite.Cancel();
    // The child is cancelled although it was never started, so nobody is left waiting for it.
    EXPECT_EQ(journal, (Journal{"a.cancel"}));
    EXPECT_FALSE(a->WasRun());
}

TEST(CompositeFuture, AddFutureRules) {
    Journal journal;
    CompositeFuture composite;
    auto done = ProbeFuture::Make("done", journal);
    // Probes can be ended without having run, which gives futures that are over before they are
    // offered to the group.
    done->Complete();
    auto cancelled = ProbeFuture::Make("cancelled", journal);
    cancelled->Cancel();
    auto running = ProbeFuture::Make("running", journal);
    running->Run();
    composite.AddFuture(nullptr);
    composite.AddFuture(done);
    composite.AddFuture(cancelled);
    composite.AddFuture(running);
    // The null, the completed and the cancelled future are dropped. Taking an ended one would
    // leave the group waiting for an end that has already happened.
    EXPECT_EQ(composite.FuturesCount(), 1u) << "only the running future is taken";

    composite.Run();
    composite.AddFuture(ProbeFuture::Make("late", journal));
    EXPECT_EQ(composite.FuturesCount(), 1u) << "a group that has run takes nothing more";
    running->Complete();
    EXPECT_TRUE(composite.IsDone());
    composite.AddFuture(ProbeFuture::Make("after", journal));
    EXPECT_EQ(composite.FuturesCount(), 0u);
}

TEST(CompositeFuture, ReuseGivesAnEmptyGroup) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    CompositeFuture composite{a};
    // Reuse works only on a group that has ended; before and during a run it returns false and
    // changes nothing the test relies on.
    EXPECT_FALSE(composite.Reuse()) << "a new group is not reset";
    composite.Run();
    EXPECT_FALSE(composite.Reuse()) << "a running group is not reset";
    a->Complete();
    EXPECT_TRUE(composite.Reuse());
    EXPECT_FALSE(composite.IsDone());
    // The reset group has no children left, so b has to be added before the next Run.
    EXPECT_EQ(composite.FuturesCount(), 0u);

    auto b = ProbeFuture::Make("b", journal);
    composite.AddFuture(b);
    composite.Run();
    b->Complete();
    EXPECT_TRUE(composite.IsDone());
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "b.run", "b.done"}));
}

TEST(CompositeFuture, CancelledFromAChildListenerWhileTheChildCompletes) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto composite = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{a, b});
    // Registered before the composite attaches its own listener, so it runs first.
    a->AddListener([&](IFuture&) { composite->Cancel(); });
    composite->AddListener(Record(journal, "composite"));
    composite->Run();
    a->Complete();
    // The probe logs a.done before its listeners run, so the cancel finds a already finished and
    // reaches b alone.
    EXPECT_EQ(journal, (Journal{"a.run", "b.run", "a.done", "b.cancel", "composite(cancelled)"}));
    EXPECT_TRUE(a->IsDone());
}

TEST(CompositeFuture, CancelledAndRunAgainFromInsideItsOwnRun) {
    // The first child ends inside its Run; its listener cancels the composite (the second child has not
    // run yet) and reuses and runs it with a new child, all while the first Run still walks its children.
    Journal journal;
    auto a = ProbeFuture::Make("a", journal, true);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    auto composite = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{a, b});
    a->AddListener([&](IFuture&) {
        // The order matters: Reuse refuses a running group, so Cancel comes first, and a group
        // that has run takes no more children, so c is added before Run.
        composite->Cancel();
        composite->Reuse();
        composite->AddFuture(c);
        composite->Run();
    });
    composite->Run();
    // No b.run shows that the first Run stopped walking its old children, and a single c.run shows
    // that it did not go on with the new ones.
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "b.cancel", "c.run"}));
    EXPECT_TRUE(b->IsCancelled());
    EXPECT_EQ(composite->FuturesCount(), 1u) << "only the new child is left";
    c->Complete();
    EXPECT_TRUE(composite->IsDone());
}

TEST(CompositeFuture, ChildCancelledFromTheComposite) {
    // A child whose cancellation completes its sibling: the sibling is then done, not cancelled.
    Journal journal;
    auto b = ProbeFuture::Make("b", journal);
    auto a = ProbeFuture::Make("a", journal);
    a->AddListener([&](IFuture&) { b->Complete(); });
    CompositeFuture composite{a, b};
    composite.AddListener(Record(journal, "composite"));
    composite.Run();
    composite.Cancel();
    // Cancelling a completes b from within, so both children are over before the group's Cancel
    // returns. The group still reports cancelled, because the cancel was under way before its last
    // child ended.
    EXPECT_EQ(journal, (Journal{"a.run", "b.run", "a.cancel", "b.done", "composite(cancelled)"}));
    EXPECT_TRUE(b->IsDone());
}

TEST(CompositeFuture, ListenerMayDropTheLastReference) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto composite = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{a});
    std::weak_ptr<CompositeFuture> weak = composite;
    // This resets the only shared_ptr to the group while the group is notifying its listeners. The
    // finalize entry below shows that it lives until all of them have been told.
    composite->AddListener([&](IFuture&) { composite.reset(); });
    composite->AddListenerOnFinalize(Record(journal, "finalized"));
    composite->Run();
    a->Complete();
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "finalized(done)"}));
    // Nothing else, such as the listener placed on a, may keep the group alive once the
    // notification is over.
    EXPECT_TRUE(weak.expired());
}

TEST(CompositeFuture, DestroyedGroupDetachesFromRunningChildren) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    {
        auto composite = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{a});
        composite->Run();
    }
    a->Complete(); // must not reach the destroyed composite
    // Destroying the group only lets go of the child: there is no a.cancel, and a can still
    // complete by itself.
    EXPECT_EQ(journal, (Journal{"a.run", "a.done"}));
}

TEST(SequenceFuture, RunsChildrenOneAfterAnother) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal, true);
    auto c = ProbeFuture::Make("c", journal);
    SequenceFuture sequence{a, b, c};
    sequence.AddListenerOnRun(Record(journal, "started"));
    sequence.AddListener(Record(journal, "sequence"));
    sequence.Run();
    EXPECT_EQ(journal, (Journal{"started", "a.run"}));
    a->Cancel(); // a cancelled child ends its turn like a completed one
    // All of this happens inside a->Cancel(): b starts and ends at once, which moves the sequence
    // on to c, and c then waits.
    EXPECT_EQ(journal, (Journal{"started", "a.run", "a.cancel", "b.run", "b.done", "c.run"}));
    EXPECT_EQ(sequence.FuturesCount(), 1u);
    c->Complete();
    EXPECT_EQ(journal.back(), "sequence(done)");
    EXPECT_FALSE(sequence.WasRun());
}

TEST(SequenceFuture, CancelCancelsTheRunningAndTheWaitingChildren) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    SequenceFuture sequence{a, b, c};
    sequence.AddListener(Record(journal, "sequence"));
    sequence.Run();
    sequence.Cancel();
    // The running head is cancelled first and the waiting children follow in their order, without
    // having been run.
    EXPECT_EQ(journal, (Journal{"a.run", "a.cancel", "b.cancel", "c.cancel", "sequence(cancelled)"}));
    EXPECT_FALSE(b->WasRun());
    EXPECT_FALSE(c->WasRun());
}

TEST(SequenceFuture, WaitingChildEndedEarlyIsSkipped) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    SequenceFuture sequence{a, b, c};
    sequence.Run();
    b->Cancel();
    // Unlike in a CompositeFuture, a child that ends before its turn stays in the count until the
    // sequence gets to it.
    EXPECT_EQ(sequence.FuturesCount(), 3u) << "only the running head is watched";
    a->Complete();
    // There is no b.run: when a ends, the sequence finds b already over and goes straight to c.
    EXPECT_EQ(journal, (Journal{"a.run", "b.cancel", "a.done", "c.run"}));
    c->Complete();
    EXPECT_TRUE(sequence.IsDone());
}

TEST(SequenceFuture, EmptySequenceCompletesInsideRun) {
    Journal journal;
    SequenceFuture sequence;
    sequence.AddListener(Record(journal, "sequence"));
    sequence.Run();
    EXPECT_EQ(journal, (Journal{"sequence(done)"}));
    EXPECT_TRUE(sequence.Reuse());
    EXPECT_FALSE(sequence.IsDone());
}

TEST(SequenceFuture, CancelledFromTheListenerOfItsEndingChild) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto sequence = std::make_shared<SequenceFuture>(std::initializer_list<FuturePtr>{a, b});
    a->AddListener([&](IFuture&) { sequence->Cancel(); }); // runs before the sequence hears of a
    sequence->AddListener(Record(journal, "sequence"));
    sequence->Run();
    // The listener cancels the sequence before the sequence learns that a has ended. That late
    // news must not start b.
    a->Complete();
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "b.cancel", "sequence(cancelled)"}));
    EXPECT_FALSE(b->WasRun()) << "the next child is not started by a cancelled sequence";
}

TEST(SequenceFuture, ReusedFromItsOwnCompletedListener) {
    Journal journal;
    auto sequence = std::make_shared<SequenceFuture>(
        std::initializer_list<FuturePtr>{ProbeFuture::Make("a", journal, true)});
    bool reused = false;
    // Since a ends inside its Run, this listener is called from within the first sequence->Run(),
    // and the second Run is nested in it.
    sequence->AddListener([&](IFuture&) {
        reused = sequence->Reuse();
        sequence->AddFuture(ProbeFuture::Make("b", journal, true));
        sequence->Run();
    });
    sequence->Run();
    EXPECT_TRUE(reused);
    // The single b shows that the listener does not fire for the second run; if it did, it would
    // reuse and run the sequence without end.
    EXPECT_EQ(journal, (Journal{"a.run", "a.done", "b.run", "b.done"}));
    EXPECT_TRUE(sequence->IsDone());
}

TEST(SequenceFuture, LongRunOfSynchronousChildren) {
    Journal journal;
    std::vector<FuturePtr> children;
    // These children end inside their own Run. If each started the next from its end notification,
    // the calls would nest 20000 deep and could exhaust the stack, so the sequence has to step
    // through them in a loop.
    for (int i = 0; i < 20000; ++i) {
        children.push_back(std::make_shared<DummyBreakFuture>());
    }
    children.push_back(ProbeFuture::Make("last", journal));
    SequenceFuture sequence(children);
    sequence.Run();
    EXPECT_EQ(sequence.FuturesCount(), 1u);
    EXPECT_EQ(journal, (Journal{"last.run"}));
}

TEST(SequenceFuture, NestedInsideACompositeAndCancelledThroughIt) {
    Journal journal;
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    auto sequence = std::make_shared<SequenceFuture>(std::initializer_list<FuturePtr>{a, b});
    CompositeFuture composite{sequence, c};
    composite.Run();
    a->Complete();
    composite.Cancel();
    // The composite starts its children in order, so a.run comes before c.run. By the time of the
    // cancel a is done and b is the running head, so the cancel passes through the sequence to b
    // and then goes on to c.
    EXPECT_EQ(journal, (Journal{"a.run", "c.run", "a.done", "b.run", "b.cancel", "c.cancel"}));
    EXPECT_TRUE(sequence->IsCancelled());
}

} // namespace
} // namespace twinspot
