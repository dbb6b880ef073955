/*
 * Checks FutureTask, which runs a stored callable inside Run and then completes itself. A callable
 * with a result has it stored before the listeners are told, and one that throws is logged,
 * rethrown and leaves the task running. The remaining tests cover cancelling, promises, reuse and
 * listeners that call back into the task.
 */
#include "core/futures/FutureTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/Log.h"

namespace twinspot {
namespace {

TEST(FutureTask, RunsItsActionAndCompletesWithListenerOrder) {
    std::vector<std::string> trace;
    auto task = std::make_shared<FutureTask<>>([&] { trace.push_back("action"); });
    task->AddListenerOnRun([&](IFuture&) { trace.push_back("Started"); });
    task->AddListener([&](IFuture&) { trace.push_back("Completed"); });
    task->AddListenerOnFinalize([&](IFuture&) { trace.push_back("Finalized"); });
    task->Run();
    EXPECT_TRUE(task->IsDone());
    // "Started" comes last because the task completes inside its own run step, and run listeners
    // are told after that step.
    EXPECT_EQ(trace, (std::vector<std::string>{"action", "Completed", "Finalized", "Started"}));
}

TEST(FutureTask, EmptyActionJustCompletesAndInitializeSetsIt) {
    auto task = std::make_shared<FutureTask<>>();
    task->Run();
    EXPECT_TRUE(task->IsDone());
    int calls = 0;
    // The task has ended, so it must be reset before it can run the new action. Initialize returns
    // the task itself, which allows chaining.
    ASSERT_TRUE(task->Reuse());
    EXPECT_EQ(&task->Initialize([&] { ++calls; }), task.get());
    task->Run();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(task->IsDone());
}

TEST(FutureTask, ResultIsSetBeforeCompletedListenersRun) {
    auto task = std::make_shared<FutureTask<std::string>>([] { return std::string("value"); });
    std::string seen;
    // Listeners get the base interface, so the cast back to the concrete type is needed to read
    // the result.
    task->AddListener([&](IFuture& f) { seen = f.Cast<FutureTask<std::string>>().Result(); });
    task->Run();
    EXPECT_EQ(seen, "value");
    EXPECT_EQ(task->Result(), "value");
}

// One row per way to fail. The common base type lets tasks with and without a result share the
// table, and the last field is text the log must contain.
struct ThrowingCase {
    const char* name;
    std::shared_ptr<ThreadSafeFuture> task;
    const char* logged;
};

class FutureTaskFailure : public ::testing::TestWithParam<ThrowingCase> {};

TEST_P(FutureTaskFailure, ExceptionIsLoggedOnceRethrownAndTheTaskStaysRunning) {
    ScopedLogCapture capture;
    auto task = GetParam().task;
    int completed = 0;
    task->AddListener([&](IFuture&) { ++completed; });
    // Accepts whatever is thrown, since one row throws a plain int.
    EXPECT_ANY_THROW(task->Run());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("[FutureTask]"));
    EXPECT_TRUE(capture.Contains(GetParam().logged));
    // The failed task is neither done nor cancelled, so its completion listeners are never told.
    EXPECT_TRUE(task->WasRun());
    EXPECT_FALSE(task->IsDone());
    EXPECT_FALSE(task->IsCancelled());
    EXPECT_EQ(completed, 0);
    // Running again does nothing: it is still running.
    EXPECT_NO_THROW(task->Run());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// An empty callable with a result type fails with the standard bad_function_call, as there is no
// value to produce, whereas an empty action simply completes. The row names become test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Forms, FutureTaskFailure,
    ::testing::Values(
        ThrowingCase{"Action", std::make_shared<FutureTask<>>([] { throw std::runtime_error("action broke"); }),
                     "action broke"},
        ThrowingCase{"Function", std::make_shared<FutureTask<int>>([]() -> int { throw std::runtime_error("func broke"); }),
                     "func broke"},
        ThrowingCase{"EmptyFunction", std::make_shared<FutureTask<int>>(nullptr), "bad_function_call"},
        ThrowingCase{"NotAStdException", std::make_shared<FutureTask<>>([] { throw 7; }), "not a std::exception"}),
    [](const ::testing::TestParamInfo<ThrowingCase>& row) { return row.param.name; });

TEST(FutureTask, CancelBeforeRunEndsItAndPromiseBlocksCancel) {
    // Becomes a promise while it is constructed, so no cancel can get in before.
    struct PromisedTask final : FutureTask<> {
        PromisedTask() { SetAsPromise(); }
    };
    auto task = std::make_shared<FutureTask<>>([] { FAIL() << "a cancelled task never runs its action"; });
    int ended = 0;
    task->AddListener([&](IFuture& f) {
        EXPECT_TRUE(f.IsCancelled());
        ++ended;
    });
    task->Cancel();
    // The task is already cancelled, so neither this run nor the second cancel has any effect, and
    // the listener count stays 1.
    task->Run();
    task->Cancel();
    EXPECT_EQ(ended, 1);

    auto promised = std::make_shared<PromisedTask>();
    promised->Cancel();
    EXPECT_FALSE(promised->IsCancelled());
    promised->Run();
    EXPECT_TRUE(promised->IsDone());
}

TEST(FutureTask, ReuseFollowsTheStateTable) {
    auto task = std::make_shared<FutureTask<>>();
    // A task that has not ended, here a new one, refuses to be reset.
    EXPECT_FALSE(task->Reuse());
    task->Run();
    ASSERT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Reuse());
    EXPECT_FALSE(task->WasRun());
    EXPECT_FALSE(task->IsDone());

    // Cancelled before it ran: the run listener of that use never fires, not even for the next use.
    int stale = 0;
    task->AddListenerOnRun([&](IFuture&) { ++stale; });
    task->Cancel();
    ASSERT_TRUE(task->Reuse());
    task->Run();
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(stale, 0);
}

TEST(FutureTask, ListenersMayCallBackIntoTheSameFuture) {
    auto task = std::make_shared<FutureTask<>>();
    int calls = 0;
    task->AddListener([&](IFuture& f) {
        f.AddListener([&](IFuture&) { ++calls; }); // would deadlock if called under the lock
        f.RemoveListener([](IFuture&) {});
        f.Cancel();
        ++calls;
    });
    task->Run();
    // The nested listener is called at once because the task has ended, which gives 1, and the
    // outer one adds the second. Removing an unknown listener and cancelling a done task change
    // nothing.
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace twinspot
