/*
 * Runs coroutine-backed futures through small routines that write each step into a trace, so a
 * test can compare the exact order of steps, listener calls and frame destruction. A routine waits
 * by yielding a future. The test then ends that future, or cancels, completes or drops the outer
 * one, and checks whether the routine was resumed or destroyed where it stood. Gates are shared
 * between test and routine, so a test can still end one after the routine's frame is gone.
 */
#include "core/routines/CoroutineFuture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../futures/TestFutures.h"

namespace twinspot {
namespace {

using Trace = std::vector<std::string>;

using futures_testing::Gate;
using futures_testing::Instant;

// Records its destruction: shows when the routine's frame is destroyed.
struct Local {
    // Points at the test's trace, which is declared before the future and so outlives the frame
    // holding this object.
    Trace* trace;
    ~Local() { trace->push_back("local destroyed"); }
};

// The gate is taken by value, so the coroutine frame keeps its own owner across the suspension.
// The trace is only referenced and must outlive the routine.
Routine WaitForGate(Trace& trace, std::shared_ptr<Gate> gate) {
    const Local local{&trace};
    trace.push_back("before");
    co_yield gate->Run();
    // The yield hands back no result here, so the gate itself is asked how it ended.
    trace.push_back(gate->IsCancelled() ? "after cancelled gate" : "after gate");
}

Routine YieldFinished(Trace& trace) {
    trace.push_back("step 1");
    co_yield std::make_shared<Instant>()->Run();
    trace.push_back("step 2");
    auto done = std::make_shared<Gate>();
    done->Complete();
    // This gate was completed without ever being run, so the wait has to be skipped because the
    // future has already ended.
    co_yield done;
    trace.push_back("step 3");
}

Routine SuspendForever(Trace& trace) {
    const Local local{&trace};
    trace.push_back("suspending");
    // A null future leaves nothing that could resume the routine, so the next line shows up in the
    // trace only if the suspension fails.
    co_yield nullptr;
    trace.push_back("never");
}

Routine ManyFinished(int count, int& steps) {
    for (int i = 0; i < count; ++i) {
        ++steps;
        co_yield std::make_shared<Instant>()->Run();
    }
}

Routine Throwing(std::shared_ptr<Gate> gate) {
    co_yield gate->Run();
    // Thrown after the wait, so the exception comes out of the call that ended the gate and not
    // out of Run.
    throw std::runtime_error("routine broke");
}

// Takes the pointer by reference because it is still empty when the factory lambda is written; it
// is read only once the routine runs.
Routine CancelsItself(Trace& trace, std::shared_ptr<IFuture>& self) {
    const Local local{&trace};
    trace.push_back("cancelling");
    self->Cancel();
    // Still runs after the cancellation: a coroutine frame may be destroyed only while it is
    // suspended, which first happens at the yield below.
    trace.push_back("still inside");
    co_yield nullptr;
}

Routine YieldsStackFuture() {
    Gate onStack;
    // No shared_ptr owns this gate, so a shared owner cannot be obtained from it and the yield
    // throws std::bad_weak_ptr.
    co_yield onStack;
}

Routine WithArguments(Trace& trace, int number, std::string text) {
    trace.push_back(text + std::to_string(number));
    // The only coroutine keyword in the body; without it this would be a plain function that has
    // to return a Routine.
    co_return;
}

std::shared_ptr<CoroutineFuture<>> Make(std::function<Routine()> func) {
    return std::make_shared<CoroutineFuture<>>(std::move(func));
}

TEST(CoroutineFuture, FinishedYieldsAdvanceAtOnceAndTheFutureCompletes) {
    Trace trace;
    auto future = Make([&] { return YieldFinished(trace); });
    future->AddListener([&](IFuture&) { trace.push_back("completed"); });
    future->Run();
    EXPECT_EQ(trace, (Trace{"step 1", "step 2", "step 3", "completed"}));
    EXPECT_TRUE(future->IsDone());
}

TEST(CoroutineFuture, WaitsForTheYieldedFutureThenGoesOn) {
    Trace trace;
    auto gate = std::make_shared<Gate>();
    auto future = Make([&] { return WaitForGate(trace, gate); });
    future->Run();
    EXPECT_EQ(trace, Trace{"before"});
    EXPECT_EQ(future->CurrentFuture(), gate);
    EXPECT_FALSE(future->IsDone());
    // Resumes the routine inside this very call, so the trace can be checked on the next line.
    gate->Complete();
    EXPECT_EQ(trace, (Trace{"before", "after gate", "local destroyed"}));
    EXPECT_TRUE(future->IsDone());
    EXPECT_EQ(future->CurrentFuture(), nullptr);
}

TEST(CoroutineFuture, AYieldedFutureCancelledElsewhereEndsTheWaitLikeACompletion) {
    Trace trace;
    auto gate = std::make_shared<Gate>();
    auto future = Make([&] { return WaitForGate(trace, gate); });
    future->Run();
    gate->Cancel();
    EXPECT_EQ(trace, (Trace{"before", "after cancelled gate", "local destroyed"}));
    EXPECT_TRUE(future->IsDone());
}

TEST(CoroutineFuture, YieldingNothingSuspendsUntilCancelled) {
    Trace trace;
    auto future = Make([&] { return SuspendForever(trace); });
    future->Run();
    EXPECT_EQ(trace, Trace{"suspending"});
    EXPECT_TRUE(future->WasRun());
    EXPECT_FALSE(future->IsDone());
    future->Cancel();
    EXPECT_EQ(trace, (Trace{"suspending", "local destroyed"})) << "the routine is destroyed, never resumed";
}

TEST(CoroutineFuture, CancellingCancelsAndDetachesFromTheAwaitedFuture) {
    Trace trace;
    auto gate = std::make_shared<Gate>();
    auto future = Make([&] { return WaitForGate(trace, gate); });
    future->Run();
    future->Cancel();
    EXPECT_TRUE(gate->IsCancelled());
    // An entry "after cancelled gate" here would mean the routine was still attached when its gate
    // was cancelled and had been resumed by it.
    EXPECT_EQ(trace, (Trace{"before", "local destroyed"}));
    EXPECT_TRUE(future->IsCancelled());
}

// If each finished yield resumed the routine from within the previous resumption, 20000 steps
// would nest 20000 deep; they have to be taken in a loop.
TEST(CoroutineFuture, ManySynchronousStepsDoNotGrowTheStack) {
    int steps = 0;
    auto future = Make([&] { return ManyFinished(20000, steps); });
    future->Run();
    EXPECT_EQ(steps, 20000);
    EXPECT_TRUE(future->IsDone());
}

TEST(CoroutineFuture, ExceptionsReachWhoeverDroveTheStepAndTheFutureStaysRunning) {
    auto gate = std::make_shared<Gate>();
    auto future = Make([&] { return Throwing(gate); });
    future->Run();
    EXPECT_THROW(gate->Complete(), std::runtime_error);
    EXPECT_TRUE(future->WasRun());
    EXPECT_FALSE(future->IsDone());
    EXPECT_FALSE(future->IsCancelled());
    // The throw leaves the future neither done nor cancelled, so it takes an explicit call to end
    // it.
    future->Cancel();
    EXPECT_TRUE(future->IsCancelled());

    auto stackYield = Make([] { return YieldsStackFuture(); });
    EXPECT_THROW(stackYield->Run(), std::bad_weak_ptr);
}

TEST(CoroutineFuture, RoutineCancellingItsOwnFutureIsDestroyedOnlyAfterItSuspends) {
    Trace trace;
    std::shared_ptr<IFuture> self;
    auto future = Make([&] { return CancelsItself(trace, self); });
    // Has to be set before Run, since the routine dereferences it in its first step.
    self = future;
    future->Run();
    EXPECT_EQ(trace, (Trace{"cancelling", "still inside", "local destroyed"}));
    EXPECT_TRUE(future->IsCancelled());
}

TEST(CoroutineFuture, DestroyedWhileWaitingDetachesFromTheAwaitedFuture) {
    Trace trace;
    auto gate = std::make_shared<Gate>();
    auto future = Make([&] { return WaitForGate(trace, gate); });
    future->Run();
    // Drops the test's only owner, which destroys the waiting frame; a listener left on the gate
    // would then call into a dead future.
    future.reset();
    EXPECT_NO_THROW(gate->Complete());
    EXPECT_EQ(trace, (Trace{"before", "local destroyed"}));
}

TEST(CoroutineFuture, CompletedFromOutsideWhileWaitingLetsGoOfTheAwaitedFuture) {
    Trace trace;
    auto gate = std::make_shared<Gate>();
    auto future = Make([&] { return WaitForGate(trace, gate); });
    future->Run();
    future->Complete();
    EXPECT_FALSE(gate->IsCancelled()) << "only a cancellation cancels what the routine waits for";
    future.reset();
    gate->Complete(); // must not reach the destroyed routine future
    EXPECT_EQ(trace, (Trace{"before", "local destroyed"}));
}

TEST(CoroutineFuture, StoresItsArgumentsAndRefusesReuse) {
    Trace trace;
    auto future = std::make_shared<CoroutineFuture<Trace*, int, std::string>>(
        [](Trace* t, int number, std::string text) { return WithArguments(*t, number, std::move(text)); }, &trace, 7,
        std::string("seven="));
    future->Run();
    EXPECT_EQ(trace, Trace{"seven=7"});
    EXPECT_TRUE(future->IsDone());
    EXPECT_THROW(future->Reuse(), std::logic_error);
}

TEST(RoutineFuture, RunsARoutineMadeAlready) {
    Trace trace;
    auto future = std::make_shared<RoutineFuture>(YieldFinished(trace));
    // Calling the coroutine only creates its frame; the first step waits for Run.
    EXPECT_TRUE(trace.empty()) << "a routine does not start when made";
    future->Run();
    EXPECT_EQ(trace, (Trace{"step 1", "step 2", "step 3"}));
}

} // namespace
} // namespace twinspot
