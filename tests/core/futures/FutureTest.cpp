/*
 * Pins down the behaviour of Future: which flags each step sets, in which order hooks and
 * listeners are called, and what listeners may do during delivery. A probe future and small
 * recording listeners write into one trace, which is compared as a whole. A table of step
 * sequences covers the basic state changes. The tests after it cover late and nested listeners,
 * promises, reuse, removal, exceptions, release during delivery, and casts.
 */
#include "core/futures/Future.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace twinspot {
namespace {

using Trace = std::vector<std::string>;

// Records its hooks into a shared trace; may complete synchronously inside OnRun.
class ProbeFuture final : public Future {
public:
    // Keeps a reference to the trace, so the trace has to outlive the future; the tests declare it
    // first.
    explicit ProbeFuture(Trace& trace, bool completeInRun = false) : _trace(trace), _completeInRun(completeInRun) {}
    using FutureBase::SetAsPromise;

protected:
    void OnRun() override {
        _trace.push_back("OnRun");
        // Ends the future while Run is still on the stack, which is how a future with immediate
        // work behaves.
        if (_completeInRun) {
            Complete();
        }
    }
    // Reads the flag inside the hook, so it also shows that the state is set before OnComplete is
    // called.
    void OnComplete() override { _trace.push_back(IsCancelled() ? "OnComplete(cancelled)" : "OnComplete(done)"); }

private:
    Trace& _trace;
    bool _completeInRun;
};

// The name is captured by value because the argument is gone when the listener runs; the trace is
// captured by reference so that all listeners share it.
IFuture::Listener Record(Trace& trace, std::string name) {
    return [&trace, name](IFuture&) { trace.push_back(name); };
}

// Subscribes to all three lists of a future.
void Watch(IFuture& future, Trace& trace) {
    future.AddListenerOnRun(Record(trace, "Started"));
    future.AddListener(Record(trace, "Completed"));
    future.AddListenerOnFinalize(Record(trace, "Finalized"));
}

// Groups the three flags so that one comparison checks them together. The table rows fill them by
// position: was run, is done, is cancelled.
struct Flags {
    bool wasRun;
    bool isDone;
    bool isCancelled;
    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const IFuture& f) { return {f.WasRun(), f.IsDone(), f.IsCancelled()}; }

enum class Step {
    Run,
    Complete,
    Cancel
};

// Lets a table row describe calls as plain data.
void Apply(ProbeFuture& future, Step step) {
    switch (step) {
    case Step::Run:
        future.Run();
        break;
    case Step::Complete:
        future.Complete();
        break;
    case Step::Cancel:
        future.Cancel();
        break;
    }
}

// A sequence of steps applied to a new future, with the flags and the complete trace expected at
// the end.
struct TransitionCase {
    const char* name;
    std::vector<Step> steps;
    Flags flags;
    Trace trace;
};

class FutureStateTable : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(FutureStateTable, FlagsAndSideEffects) {
    const auto& param = GetParam();
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    // Subscribes before the first step, so every delivery the steps cause shows up in the trace.
    Watch(*future, trace);
    for (const Step step : param.steps) {
        Apply(*future, step);
    }
    EXPECT_EQ(FlagsOf(*future), param.flags);
    EXPECT_EQ(trace, param.trace);
}

// Completing or cancelling without a run is allowed and leaves the first flag false. In those rows
// "Started" is missing, since run listeners are told only by a run. Done and cancelled exclude
// each other: the first ending wins, and the last two rows show that later steps add nothing to
// the trace.
INSTANTIATE_TEST_SUITE_P(
    Rows, FutureStateTable,
    ::testing::Values(
        TransitionCase{"NewRun", {Step::Run}, {true, false, false}, {"OnRun", "Started"}},
        TransitionCase{"NewCancelKeepsStartedWaiting",
                       {Step::Cancel},
                       {false, false, true},
                       {"OnComplete(cancelled)", "Completed", "Finalized"}},
        TransitionCase{"NewComplete", {Step::Complete}, {false, true, false}, {"OnComplete(done)", "Completed", "Finalized"}},
        TransitionCase{"RunningComplete",
                       {Step::Run, Step::Complete},
                       {true, true, false},
                       {"OnRun", "Started", "OnComplete(done)", "Completed", "Finalized"}},
        TransitionCase{"RunningCancel",
                       {Step::Run, Step::Cancel},
                       {true, false, true},
                       {"OnRun", "Started", "OnComplete(cancelled)", "Completed", "Finalized"}},
        TransitionCase{"RunningRunAgain", {Step::Run, Step::Run}, {true, false, false}, {"OnRun", "Started"}},
        TransitionCase{"DoneIgnoresEverything",
                       {Step::Run, Step::Complete, Step::Run, Step::Complete, Step::Cancel},
                       {true, true, false},
                       {"OnRun", "Started", "OnComplete(done)", "Completed", "Finalized"}},
        TransitionCase{"CancelledIgnoresEverything",
                       {Step::Cancel, Step::Run, Step::Complete, Step::Cancel},
                       {false, false, true},
                       {"OnComplete(cancelled)", "Completed", "Finalized"}}),
    [](const ::testing::TestParamInfo<TransitionCase>& row) { return row.param.name; });

TEST(Future, CompletingInsideOnRunDeliversStartedListenersLast) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace, true);
    Watch(*future, trace);
    // Run returns the future itself, also when it has already ended by then.
    IFuture& returned = future->Run();
    EXPECT_EQ(&returned, future.get());
    // The whole ending is delivered from within OnRun, and Run gets to its own listeners after the
    // hook returns.
    EXPECT_EQ(trace, (Trace{"OnRun", "OnComplete(done)", "Completed", "Finalized", "Started"}));
    EXPECT_EQ(FlagsOf(*future), (Flags{true, true, false}));
}

TEST(Future, ListenersRunInRegistrationOrderOnceAndListsEmpty) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->AddListenerOnFinalize(Record(trace, "F1"));
    future->AddListener(Record(trace, "C1"));
    future->AddListener(Record(trace, "C2"));
    future->AddListenerOnFinalize(Record(trace, "F2"));
    future->Run();
    future->Complete();
    // The completion list is delivered in full before the finalize list, although F1 was
    // registered first. Within each list the order of registration holds.
    EXPECT_EQ(trace, (Trace{"OnRun", "OnComplete(done)", "C1", "C2", "F1", "F2"}));

    // After Reuse the lists were emptied by the delivery: a second completion calls nobody old.
    trace.clear();
    ASSERT_TRUE(future->Reuse());
    future->Run();
    future->Complete();
    EXPECT_EQ(trace, (Trace{"OnRun", "OnComplete(done)"}));
}

TEST(Future, ListenerAddedToEndedFutureIsCalledAtOnceAndNotKept) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->Cancel();
    trace.clear();
    // The future has already ended, so the listener is called during this call and is not stored.
    future->AddListener(Record(trace, "late"));
    future->AddListenerOnFinalize(Record(trace, "lateFinal"));
    EXPECT_EQ(trace, (Trace{"late", "lateFinal"}));
    future->AddListener(Record(trace, "again"));
    // If "late" had been kept, it would show up a second time here.
    EXPECT_EQ(trace, (Trace{"late", "lateFinal", "again"}));

    // OnRun listeners look at WasRun only: on a future cancelled before running they wait forever.
    future->AddListenerOnRun(Record(trace, "onRun"));
    // A cancelled future ignores Run, so the waiting listener is not called and the trace stays at
    // three entries.
    future->Run();
    EXPECT_EQ(trace.size(), 3u);
}

TEST(Future, ListenerAddedFromAListenerOfAnEndingFutureIsCalledAtOnce) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->AddListener([&](IFuture& f) {
        trace.push_back("first");
        // The future counts as ended while it is still telling its listeners. A finalize listener
        // added now is therefore called at once too, and "nestedFinal" comes before "final", which
        // was registered earlier but is still waiting its turn.
        f.AddListener(Record(trace, "nested"));
        f.AddListenerOnFinalize(Record(trace, "nestedFinal"));
    });
    future->AddListenerOnFinalize(Record(trace, "final"));
    future->Complete();
    EXPECT_EQ(trace, (Trace{"OnComplete(done)", "first", "nested", "nestedFinal", "final"}));
}

TEST(Future, PromiseIgnoresCancelButCompletes) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    // Blocks cancelling both before and during the run, while completing still works.
    future->SetAsPromise();
    future->Cancel();
    EXPECT_EQ(FlagsOf(*future), (Flags{false, false, false}));
    future->Run();
    future->Cancel();
    EXPECT_FALSE(future->IsCancelled());
    future->Complete();
    EXPECT_TRUE(future->IsDone());
    ASSERT_TRUE(future->Reuse());
    future->Cancel();
    EXPECT_FALSE(future->IsCancelled()) << "Reuse keeps the promise";
}

TEST(Future, ReuseOnlyResetsEndedFutures) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    EXPECT_FALSE(future->Reuse());
    future->Run();
    // Running is not ended: the call is refused and the flags stay as they were.
    EXPECT_FALSE(future->Reuse());
    EXPECT_EQ(FlagsOf(*future), (Flags{true, false, false}));
    future->Cancel();
    EXPECT_TRUE(future->Reuse());
    EXPECT_EQ(FlagsOf(*future), (Flags{false, false, false}));
    // The reset future runs like a new one, even though its last use was cancelled.
    future->Run();
    EXPECT_EQ(FlagsOf(*future), (Flags{true, false, false}));
}

TEST(Future, StartedListenersOfAUseThatNeverRanDoNotFireForTheNextUse) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->AddListenerOnRun(Record(trace, "stale"));
    future->Cancel();
    // The first use never ran, so its run listener was never delivered. Reuse has to drop it, or
    // it would be called for work it did not ask about.
    ASSERT_TRUE(future->Reuse());
    trace.clear();
    future->AddListenerOnRun(Record(trace, "fresh"));
    future->Run();
    EXPECT_EQ(trace, (Trace{"OnRun", "fresh"}));
}

TEST(Future, RemoveListenerTakesTheMostRecentEqualRegistration) {
    struct Owner {
        Trace* trace;
        void OnEnded(IFuture&) { trace->push_back("owner"); }
    };
    Trace trace;
    Owner owner{&trace};
    auto future = std::make_shared<ProbeFuture>(trace);
    // Listeners bound to the same object and method compare equal, so a rebuilt one can be used
    // for removal without keeping the original.
    const auto bound = IFuture::Listener::Bind(&owner, &Owner::OnEnded);
    future->AddListener(bound);
    future->AddListener(Record(trace, "between"));
    // The list is now owner, between, owner. Removing the most recent match leaves owner, between;
    // removing the first would leave between, owner and change the trace.
    future->AddListener(IFuture::Listener::Bind(&owner, &Owner::OnEnded));
    future->RemoveListener(IFuture::Listener::Bind(&owner, &Owner::OnEnded)); // an equal, rebuilt one
    future->RemoveListener(Record(trace, "never added"));
    // The three lists are separate. This listener is registered for completion only, so these two
    // removals find nothing and leave that registration alone.
    future->RemoveListenerOnRun(bound);
    future->RemoveListenerOnFinalize(bound);
    future->Complete();
    EXPECT_EQ(trace, (Trace{"OnComplete(done)", "owner", "between"}));
}

TEST(Future, ListenerRemovingALaterOneDuringDeliveryPreventsItsCall) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    // Kept in a variable so that the same listener can be handed to both the registration and the
    // removal.
    const IFuture::Listener later = Record(trace, "later");
    future->AddListener([&](IFuture& f) {
        trace.push_back("remover");
        // Delivery is under way, yet removal still takes effect for listeners not yet reached, in
        // the current list and in the finalize list that follows.
        f.RemoveListener(later);
        f.RemoveListenerOnFinalize(later);
    });
    future->AddListener(later);
    future->AddListenerOnFinalize(later);
    future->Complete();
    EXPECT_EQ(trace, (Trace{"OnComplete(done)", "remover"}));
}

TEST(Future, ThrowingListenerStopsItsListAndReachesTheCaller) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->AddListener([&](IFuture&) {
        trace.push_back("thrower");
        throw std::runtime_error("listener failed");
    });
    future->AddListener(Record(trace, "after"));
    future->AddListenerOnFinalize(Record(trace, "final"));
    future->Run();
    // The exception passes through Complete to the caller. The rest of the completion list and the
    // whole finalize list are skipped, so neither "after" nor "final" is recorded.
    EXPECT_THROW(future->Complete(), std::runtime_error);
    EXPECT_TRUE(future->IsDone()) << "the flag was set before the listeners ran";
    EXPECT_EQ(trace, (Trace{"OnRun", "OnComplete(done)", "thrower"}));
}

TEST(Future, ReleasingTheLastReferenceFromAListenerIsSafe) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    std::weak_ptr<ProbeFuture> weak = future;
    // Drops the last outside reference in the middle of delivery. The future must keep itself
    // alive until both lists are done, and it is gone afterwards, as the weak pointer shows.
    future->AddListener([&](IFuture&) { future.reset(); });
    future->AddListener(Record(trace, "after release"));
    future->AddListenerOnFinalize(Record(trace, "final"));
    // Calling through a raw pointer means the test adds no reference of its own that would hide a
    // premature release.
    auto* raw = future.get();
    raw->Complete();
    EXPECT_EQ(trace, (Trace{"OnComplete(done)", "after release", "final"}));
    EXPECT_TRUE(weak.expired());
}

TEST(Future, CancellingFromInsideOnCompleteOfACompletionChangesNothing) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->AddListener([&](IFuture& f) {
        // The future is already done, so the cancel is ignored and its flag stays false.
        f.Cancel();
        trace.push_back(f.IsCancelled() ? "cancelled" : "still done");
    });
    future->Run();
    future->Complete();
    EXPECT_EQ(trace, (Trace{"OnRun", "OnComplete(done)", "still done"}));
}

TEST(Future, ReusedAndRelistenedFromItsOwnFinalizeListenerKeepsTheNewRegistrations) {
    Trace trace;
    auto future = std::make_shared<ProbeFuture>(trace);
    future->AddListenerOnFinalize([&](IFuture& f) {
        trace.push_back("final#1");
        // Resets the future while its finalize list is still being delivered. Listeners of the old
        // use, such as "final#1b", must still be told, while "final#2" belongs to the new use and
        // has to wait for the second completion.
        ASSERT_TRUE(f.Reuse());
        f.AddListenerOnFinalize(Record(trace, "final#2"));
    });
    future->AddListenerOnFinalize(Record(trace, "final#1b"));
    future->Complete();
    EXPECT_EQ(trace, (Trace{"OnComplete(done)", "final#1", "final#1b"}));
    trace.clear();
    future->Complete();
    // Neither "final#1" nor "final#1b" is called again, because the first delivery used them up.
    EXPECT_EQ(trace, (Trace{"OnComplete(done)", "final#2"}));
}

// Ends itself again from its own OnComplete: a future completed while it is being cancelled.
class SelfEnding final : public Future {
public:
    explicit SelfEnding(Trace& trace) : _trace(trace) {}

protected:
    void OnRun() override {}
    // Both calls reach a future that has already ended and must return without effect. If the
    // state were set after this hook, they would enter it again without end.
    void OnComplete() override {
        _trace.push_back(IsCancelled() ? "OnComplete(cancelled)" : "OnComplete(done)");
        Complete();
        Cancel();
    }

private:
    Trace& _trace;
};

TEST(Future, CompletedWhileBeingCancelledStaysCancelledAndTellsOnce) {
    Trace trace;
    auto future = std::make_shared<SelfEnding>(trace);
    future->AddListener([&](IFuture& f) {
        trace.push_back("Completed");
        f.Cancel();
        // Running a cancelled future from its own listener is ignored as well.
        f.Run();
    });
    future->AddListenerOnFinalize(Record(trace, "Finalized"));
    future->Run();
    future->Cancel();
    EXPECT_EQ(trace, (Trace{"OnComplete(cancelled)", "Completed", "Finalized"}));
    // The first ending decides: Complete inside the hook does not turn a cancelled future into a
    // done one.
    EXPECT_EQ(FlagsOf(*future), (Flags{true, false, true}));
}

// Shares only the base class with ProbeFuture, so a cast between them has to fail.
struct Other final : Future {
    void OnRun() override {}
    void OnComplete() override {}
};

TEST(Future, CastsToItsOwnTypeAndRaisesOnAnyOther) {
    Trace trace;
    std::shared_ptr<IFuture> future = std::make_shared<ProbeFuture>(trace);
    EXPECT_EQ(&future->Cast<ProbeFuture>(), future.get());
    // A base class of the real type is accepted as well, not just the exact type.
    EXPECT_EQ(&future->Cast<Future>(), future.get());
    EXPECT_THROW(future->Cast<Other>(), InvalidCastError);
    EXPECT_EQ(IFuture::StaticCast<ProbeFuture>(future).get(), future.get());
    // A null pointer passes through as null and does not count as a failed cast.
    EXPECT_EQ(IFuture::StaticCast<ProbeFuture>(std::shared_ptr<IFuture>{}), nullptr);
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked. A substring
    // search is used because the text around the type name is not part of the check.
    try {
        IFuture::StaticCast<Other>(future);
        FAIL() << "expected InvalidCastError";
    } catch (const InvalidCastError& error) {
        EXPECT_NE(std::string(error.what()).find("ProbeFuture"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace twinspot
