/*
 * Drives a coroutine service by hand, with a manual clock for delays and gate futures for routines
 * that wait on something else. A routine runs inside the start call up to its first yield, then
 * continues from within the call that completes the yielded future, while a positive delay needs a
 * later frame with the clock moved far enough. Routines and callbacks append to a trace, so the
 * tests can check order as well as count. Stopping a routine, or disposing or destroying its
 * service, cancels the awaited future and suppresses the callback.
 */
#include "core/loop/CoroutineService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../futures/TestFutures.h"
#include "core/log/Log.h"

namespace twinspot {
namespace {

using Trace = std::vector<std::string>;

using futures_testing::Gate;

// The gate is taken by value so that the suspended coroutine shares its ownership. The trace is
// held by reference and has to outlive each resumption.
Routine AwaitGate(Trace& trace, std::shared_ptr<Gate> gate) {
    trace.push_back("started");
    co_yield gate->Run();
    trace.push_back("resumed");
}

Routine Immediate(Trace& trace) {
    trace.push_back("ran");
    co_return;
}

Routine Suspended() { co_yield nullptr; }

Routine DisposesItsService(CoroutineService& service, Trace& trace) {
    trace.push_back("disposing");
    service.Dispose();
    trace.push_back("after dispose");
    co_yield nullptr;
}

class CoroutineServiceTest : public ::testing::Test {
protected:
    // The clock moves before the frame runs, so delays are judged against the new time.
    void Frame(float delta, float realDelta = -1.0f) {
        clock.Advance(delta, realDelta);
        service.RunFrame();
    }

    // The clock has to be declared before the service, which is constructed from it.
    ManualClock clock;
    CoroutineService service{clock};
    Trace trace;
};

TEST_F(CoroutineServiceTest, StartCoroutineRunsToTheFirstYieldAndIsDrivenByTheYieldedFuture) {
    auto gate = std::make_shared<Gate>();
    const CoroutineHandle handle = service.StartCoroutine(AwaitGate(trace, gate));
    EXPECT_EQ(trace, Trace{"started"});
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(service.RunningCount(), 1u);
    // No frame is run here: Complete resumes the routine and lets it finish before returning.
    gate->Complete();
    EXPECT_EQ(trace, (Trace{"started", "resumed"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(service.RunningCount(), 0u);
}

TEST_F(CoroutineServiceTest, CallbackRunsAfterTheRoutineEnds) {
    auto gate = std::make_shared<Gate>();
    service.StartCoroutine(AwaitGate(trace, gate), [&] { trace.push_back("callback"); });
    EXPECT_EQ(trace, Trace{"started"});
    gate->Complete();
    EXPECT_EQ(trace, (Trace{"started", "resumed", "callback"}));

    trace.clear();
    service.StartCoroutine(Immediate(trace), [&] { trace.push_back("callback"); });
    EXPECT_EQ(trace, (Trace{"ran", "callback"})) << "a routine that ends at once calls back before the start returns";
    // A null callback is accepted, even when the routine ends inside the start call.
    service.StartCoroutine(Immediate(trace), nullptr);
}

TEST_F(CoroutineServiceTest, StoppedRoutineNeverCallsBackAndCancelsWhatItAwaits) {
    auto gate = std::make_shared<Gate>();
    const auto handle = service.StartCoroutine(AwaitGate(trace, gate), [&] { trace.push_back("callback"); });
    handle.Stop();
    EXPECT_TRUE(gate->IsCancelled());
    EXPECT_EQ(trace, Trace{"started"});
    EXPECT_EQ(service.RunningCount(), 0u);
    // A default-constructed handle refers to no routine, so Stop does nothing and IsRunning is
    // false.
    CoroutineHandle{}.Stop();
    EXPECT_FALSE(CoroutineHandle{}.IsRunning());
}

TEST_F(CoroutineServiceTest, DelayCallWithTimeZeroOrLessRunsSynchronously) {
    int calls = 0;
    service.DelayCall([&] { ++calls; }, 0.0f, false);
    EXPECT_EQ(calls, 1);
    service.DelayCall([&] { ++calls; }, -1.0f, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(service.RunningCount(), 0u);
    service.DelayCall(nullptr, 0.0f, false);
}

TEST_F(CoroutineServiceTest, DelayCallWaitsOnTheChosenClockAndNeverFiresInTheSameFrame) {
    Trace fired;
    service.DelayCall([&] { fired.push_back("scaled"); }, 1.0f, false);
    service.DelayCall([&] { fired.push_back("real"); }, 1.0f, true);
    service.DelayCall([&] { fired.push_back("tiny"); }, 1e-30f, false);
    // The clock has not moved since the calls, so this still counts as the frame in which they
    // were made.
    service.RunFrame();
    EXPECT_TRUE(fired.empty()) << "not in the frame of the call, however small the time";

    Frame(0.5f, 1.0f); // game time 0.5, real time 1.0
    EXPECT_EQ(fired, (Trace{"real", "tiny"}));
    // Game time is now 0.5 + 0.49 = 0.99, just short of the 1.0 that "scaled" waits for; the next
    // step of 0.01 makes it due.
    Frame(0.49f, 0.49f);
    EXPECT_EQ(fired, (Trace{"real", "tiny"}));
    Frame(0.01f, 0.01f);
    EXPECT_EQ(fired, (Trace{"real", "tiny", "scaled"}));
    EXPECT_EQ(service.RunningCount(), 0u);
}

TEST_F(CoroutineServiceTest, DelayedActionMayStartAnotherDelayedCallForALaterFrame) {
    int calls = 0;
    service.DelayCall(
        [&] {
            ++calls;
            // Made at game time 0.2, this call is due at 0.3. It stays out of the frame that made
            // it and fires in the next one, at 0.4.
            service.DelayCall([&] { ++calls; }, 0.1f, false);
        },
        0.1f, false);
    Frame(0.2f);
    EXPECT_EQ(calls, 1);
    Frame(0.2f);
    EXPECT_EQ(calls, 2);
}

TEST_F(CoroutineServiceTest, ThrowingDelayedActionIsLoggedAndTheOthersStillRun) {
    ScopedLogCapture capture;
    int calls = 0;
    // The throwing action is started first and falls due in the same frame as the counting one, so
    // the count shows that the exception did not end the frame's work.
    service.DelayCall([] { throw std::runtime_error("action failed"); }, 0.1f, false);
    service.DelayCall([&] { ++calls; }, 0.1f, false);
    Frame(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains("[CoroutineService] action failed"));
    EXPECT_EQ(service.RunningCount(), 0u);
}

TEST_F(CoroutineServiceTest, DisposeStopsEverythingAndNoCallbackOrActionRuns) {
    auto gate = std::make_shared<Gate>();
    int called = 0;
    const auto routine = service.StartCoroutine(AwaitGate(trace, gate), [&] { ++called; });
    const auto suspended = service.StartCoroutine(Suspended());
    const auto delayed = service.DelayCall([&] { ++called; }, 1.0f, false);
    service.Dispose();
    EXPECT_TRUE(gate->IsCancelled());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(suspended.IsRunning());
    EXPECT_FALSE(delayed.IsRunning());
    // Two seconds would be enough for the one-second delay, and completing the gate would wake its
    // routine, so both triggers are tried after disposal.
    Frame(2.0f);
    gate->Complete();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(service.RunningCount(), 0u);
}

TEST_F(CoroutineServiceTest, DisposedFromInsideARunningRoutine) {
    service.StartCoroutine(Suspended());
    const auto handle = service.StartCoroutine(DisposesItsService(service, trace));
    // Disposal does not cut off the routine that called it: the code up to its next yield still
    // runs, and only then is it found stopped.
    EXPECT_EQ(trace, (Trace{"disposing", "after dispose"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(service.RunningCount(), 0u);
}

TEST_F(CoroutineServiceTest, DestroyingTheServiceStopsItsRoutines) {
    auto gate = std::make_shared<Gate>();
    int called = 0;
    {
        // The inner scope destroys the service while the gate lives on, so the cancellation can be
        // observed from outside.
        CoroutineService local(clock);
        local.StartCoroutine(AwaitGate(trace, gate), [&] { ++called; });
    }
    EXPECT_TRUE(gate->IsCancelled());
    gate->Complete();
    EXPECT_EQ(called, 0);
}

// Many routines ending in any order each leave the service at once; those still running when it is
// disposed are stopped in the order they started.
TEST_F(CoroutineServiceTest, RoutinesEndInAnyOrderAndTheRestStopInTheOrderTheyStarted) {
    constexpr int COUNT = 6;
    std::vector<std::shared_ptr<Gate>> gates;
    Trace stopped;
    for (int i = 0; i < COUNT; ++i) {
        gates.push_back(std::make_shared<Gate>());
        service.StartCoroutine(AwaitGate(trace, gates.back()));
        gates.back()->AddListener([&stopped, i](IFuture& ended) {
            // The check keeps completed gates out of the list. After 4, 0 and 2 complete, disposal
            // cancels 1, 3 and 5, in that order.
            if (ended.IsCancelled()) {
                stopped.push_back(std::to_string(i));
            }
        });
    }
    EXPECT_EQ(service.RunningCount(), static_cast<std::size_t>(COUNT));
    for (const int i : {4, 0, 2}) {
        gates[static_cast<std::size_t>(i)]->Complete();
    }
    EXPECT_EQ(service.RunningCount(), 3u);
    service.Dispose();
    EXPECT_EQ(stopped, (Trace{"1", "3", "5"}));
    EXPECT_EQ(service.RunningCount(), 0u);
}

} // namespace
} // namespace twinspot
