/*
 * Checks a scenario made of steps: futures added between two Next calls start together, and the
 * following step starts once all of them have ended. Probe futures and the fixture's Completed
 * listener write into one journal, which gives the order across both. The last two tests wrap the
 * scenario in a FutureScenarioFuture and check that completion and cancellation pass between the
 * two. A scenario empties itself when it ends, and several tests rely on that to fill the same
 * object again.
 */
#include "core/flow/FutureScenario.h"

#include "ProbeFuture.h"
#include "core/flow/FutureScenarioFuture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace twinspot {
namespace {

using testing::Journal;
using testing::ProbeFuture;

class FutureScenarioTest : public ::testing::Test {
protected:
    FutureScenarioTest() {
        scenario->Completed().Add(
                                 [this](bool cancelled) { journal.push_back(cancelled ? "completed(cancelled)" : "completed"); })
            .Release();
    }

    Journal journal;
    // Held by shared_ptr because FutureScenarioFuture is built from a shared scenario.
    std::shared_ptr<FutureScenario> scenario = std::make_shared<FutureScenario>();
};

TEST_F(FutureScenarioTest, StepsRunOneAfterAnotherWithTheirFuturesTogether) {
    auto a = ProbeFuture::Make("a", journal);
    auto b = ProbeFuture::Make("b", journal);
    auto c = ProbeFuture::Make("c", journal);
    EXPECT_TRUE(scenario->IsEmpty());
    scenario->AddFuture(a);
    scenario->AddFuture(b);
    // Closes the first step, so a and b form step one and c becomes step two.
    scenario->Next();
    scenario->AddFuture(c);
    EXPECT_FALSE(scenario->IsEmpty());

    scenario->Run();
    EXPECT_TRUE(scenario->IsRun());
    EXPECT_EQ(journal, (Journal{"a.run", "b.run"}));
    // The futures of a step may end in any order. b ends first, and c still has to wait for a.
    b->Complete();
    EXPECT_FALSE(c->WasRun());
    a->Complete();
    EXPECT_EQ(journal, (Journal{"a.run", "b.run", "b.done", "a.done", "c.run"}));
    c->Complete();
    EXPECT_EQ(journal.back(), "completed");
    EXPECT_FALSE(scenario->IsRun());
    EXPECT_TRUE(scenario->IsEmpty()) << "a finished scenario is reset";
}

// Next on an empty step adds nothing, so two calls leave no steps behind. Running such a scenario
// does not raise Completed either, as the empty journal shows.
TEST_F(FutureScenarioTest, NextOnAnEmptyStepDoesNotCloseIt) {
    scenario->Next();
    scenario->Next();
    EXPECT_TRUE(scenario->IsEmpty());
    scenario->Run();
    EXPECT_FALSE(scenario->IsRun()) << "nothing to run";
    EXPECT_TRUE(journal.empty());
}

TEST_F(FutureScenarioTest, ExecuteTaskRunsTheMethodInItsStep) {
    int calls = 0;
    scenario->ExecuteTask([&] { ++calls; });
    scenario->Next();
    scenario->ExecuteTask([&] { calls += 10; });
    scenario->Run();
    // 1 + 10 = 11 shows that both methods ran once. They complete inside Run, so the scenario
    // passes through both steps before Run returns and reports "completed" once, not once per
    // step.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(journal, (Journal{"completed"}));
}

// c belongs to a step that never started, yet it is cancelled as well. The second Cancel leaves no
// trace in the journal, and the cancelled flag stays readable after the steps are gone.
TEST_F(FutureScenarioTest, CancelCancelsEveryStepAndReportsIt) {
    auto a = ProbeFuture::Make("a", journal);
    auto c = ProbeFuture::Make("c", journal);
    scenario->AddFuture(a);
    scenario->Next();
    scenario->AddFuture(c);
    scenario->Run();
    scenario->Cancel();
    scenario->Cancel();
    EXPECT_EQ(journal, (Journal{"a.run", "a.cancel", "c.cancel", "completed(cancelled)"}));
    EXPECT_TRUE(scenario->IsCancelled());
    EXPECT_FALSE(scenario->IsRun());
    EXPECT_TRUE(scenario->IsEmpty());
}

TEST_F(FutureScenarioTest, RejectsFuturesThatRanOrEnded) {
    auto ran = ProbeFuture::Make("ran", journal);
    ran->Run();
    EXPECT_THROW(scenario->AddFuture(ran), std::logic_error);
    EXPECT_THROW(scenario->AddFuture(nullptr), std::invalid_argument);
    // A rejected future leaves no half-made step behind.
    EXPECT_TRUE(scenario->IsEmpty());
}

TEST_F(FutureScenarioTest, ScenarioFutureEndsWithTheScenario) {
    auto a = ProbeFuture::Make("a", journal);
    scenario->AddFuture(a);
    auto future = std::make_shared<FutureScenarioFuture>(scenario);
    future->Run();
    EXPECT_TRUE(scenario->IsRun());
    a->Complete();
    EXPECT_TRUE(future->IsDone());

    // The scenario was reset when it finished, so it is empty here. An empty scenario raises no
    // Completed event, so the future cannot rely on that event to end.
    auto empty = std::make_shared<FutureScenarioFuture>(scenario);
    empty->Run();
    EXPECT_TRUE(empty->IsDone()) << "an empty scenario completes the future at once";
}

TEST_F(FutureScenarioTest, ScenarioFutureAndScenarioCancelEachOther) {
    auto a = ProbeFuture::Make("a", journal);
    scenario->AddFuture(a);
    auto future = std::make_shared<FutureScenarioFuture>(scenario);
    future->Run();
    // First direction: the cancel goes from the future to the scenario and on to a. The second
    // half starts at the scenario and expects the future to follow.
    future->Cancel();
    EXPECT_TRUE(a->IsCancelled());
    EXPECT_TRUE(scenario->IsCancelled());

    auto b = ProbeFuture::Make("b", journal);
    // A cancelled scenario accepts futures again and can be run anew.
    scenario->AddFuture(b);
    auto second = std::make_shared<FutureScenarioFuture>(scenario);
    second->Run();
    scenario->Cancel();
    EXPECT_TRUE(second->IsCancelled());
    // The one listener left is the fixture's own.
    EXPECT_TRUE(scenario->Completed().Count() == 1u) << "the futures stopped listening to the scenario";
}

} // namespace
} // namespace twinspot
