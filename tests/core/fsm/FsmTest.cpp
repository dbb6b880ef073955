/*
 * Drives Fsm through small configurations and checks the exact order of calls its states and
 * transitions receive. The helper states and transitions append tags such as "A.enter" to a
 * journal owned by the fixture and reached through a global pointer, and the tests compare the
 * whole journal with an expected list. A typical test fills the config, runs the machine, clears
 * the journal and then makes the move it is about. Further tests cover the blackboard, disposal,
 * configuration errors and injection from the container.
 */
#include "core/fsm/Fsm.h"

#include "core/di/Container.h"
#include "core/fsm/AssetFsmConfig.h"
#include "core/fsm/FsmState.h"
#include "core/fsm/FsmTransition.h"
#include "core/fsm/VirtualFsmConfig.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace twinspot {
namespace {

using Journal = std::vector<std::string>;

// Every state and transition writes what happens to it into one shared journal.
Journal* g_journal = nullptr;

// Needs a living FsmTest fixture, because the global pointer is null before its constructor and
// after its destructor.
void Note(const std::string& line) {
    g_journal->push_back(line);
}

// The letter is a template argument so that each one yields a separate type, which is what
// GoToState looks states up by. It also serves as the prefix in the journal.
template <char NAME>
class NamedState : public FsmState {
public:
    void Prepare() override {
        // Noted before the base call, so the journal shows the preparation ahead of anything the
        // base class sets off.
        Note(std::string(1, NAME) + ".prepare");
        FsmState::Prepare();
    }
    void Enter() override { Note(std::string(1, NAME) + ".enter"); }
    void Exit() override { Note(std::string(1, NAME) + ".exit"); }
    // Exposes the inherited machine pointer so that a test can check which Fsm initialised the
    // state.
    Fsm* Machine() const { return fsm; }
};

using StateA = NamedState<'A'>;
using StateB = NamedState<'B'>;
using StateC = NamedState<'C'>;
using StateD = NamedState<'D'>;
using StateE = NamedState<'E'>;
using StateF = NamedState<'F'>;

// Registered in place of StateB to show that a lookup by StateB also accepts a derived type.
class SubB final : public StateB {};

// Prepares asynchronously: ready only when the test calls Finish.
class SlowState final : public FsmState {
public:
    // Leaves out the base call on purpose: with it the state could become ready at once and there
    // would be nothing to wait for.
    void Prepare() override { Note("S.prepare"); }
    void Enter() override { Note("S.enter"); }
    void Exit() override { Note("S.exit"); }
    void Finish() {
        // The flag goes first, so a listener called by the notification already sees a ready
        // state.
        SetReady(true);
        NotifyReady();
    }
};

// Ends inside its own Run through the base class. "T.ready" appears in no expected journal, so a
// ready notification that reached this transition would fail the comparison.
class InstantTransition final : public FsmTransition {
public:
    void Run() override {
        Note("T.run");
        FsmTransition::Run();
    }
    void OnCurrentStateReady() override { Note("T.ready"); }
};

// Finishes once the target state reports ready.
class WaitingTransition final : public FsmTransition {
public:
    // Does not call the base Run, so the transition stays open until the state reports ready or
    // FinishNow is called.
    void Run() override { Note("W.run"); }
    void OnCurrentStateReady() override {
        Note("W.ready");
        NotifyFinished();
    }
    // Lets a test finish the transition at a moment of its choosing, including after the machine
    // has dropped it.
    void FinishNow() { NotifyFinished(); }
};

// A new fixture is built for every test, so the journal and config start empty. An Fsm local to a
// test body is destroyed before the fixture, so whatever it notes while going away still finds a
// live journal.
class FsmTest : public ::testing::Test {
protected:
    FsmTest() { g_journal = &journal; }
    ~FsmTest() override { g_journal = nullptr; }

    Journal journal;
    Container container;
    VirtualFsmConfig config;
};

TEST_F(FsmTest, RunEntersOnlyTheFirstOfSixStates) {
    config.AddState<StateA>();
    auto b = config.AddState<StateB>();
    config.AddState<StateC>();
    config.AddState<StateD>();
    config.AddState<StateE>();
    config.AddState<StateF>();
    Fsm fsm(container);
    fsm.Run(config);
    // The start state is the first one registered, and being entered also includes being prepared.
    // The other five leave no trace in the journal.
    EXPECT_EQ(journal, (Journal{"A.prepare", "A.enter"}));
    EXPECT_EQ(fsm.CurrentState(), config.GetStates().front());
    EXPECT_EQ(b->Machine(), &fsm) << "every state is initialised with the machine, entered or not";
}

TEST_F(FsmTest, GoToStateExitsThenPreparesThenEnters) {
    config.AddState<StateA>();
    auto b = config.AddState<StateB>();
    Fsm fsm(container);
    fsm.Run(config);
    // Drops "A.prepare" and "A.enter" from Run, so the next comparison covers the move alone.
    journal.clear();

    fsm.GoToState<StateB>();
    EXPECT_EQ(journal, (Journal{"A.exit", "B.prepare", "B.enter"}));
    EXPECT_EQ(fsm.CurrentState(), b);
    EXPECT_EQ(b->Machine(), &fsm);

    journal.clear();
    // Moving to the current type is not a no-op: the state goes through the full exit, prepare and
    // enter sequence again.
    fsm.GoToState<StateB>();
    EXPECT_EQ(journal, (Journal{"B.exit", "B.prepare", "B.enter"})) << "its own type re-enters the state";
}

TEST_F(FsmTest, GoToUnregisteredTypeOnlyExitsTheCurrentState) {
    auto a = config.AddState<StateA>();
    Fsm fsm(container);
    fsm.Run(config);
    journal.clear();

    // StateC was never added to the config. A is exited before the lookup comes to nothing, and it
    // stays the current state although its Exit has run.
    fsm.GoToState<StateC>();
    EXPECT_EQ(journal, (Journal{"A.exit"}));
    EXPECT_EQ(fsm.CurrentState(), a);
}

TEST_F(FsmTest, DefaultTransitionEntersInsideGoToState) {
    auto a = config.AddState<StateA>();
    auto b = config.AddState<StateB>();
    auto transition = std::make_shared<InstantTransition>();
    // The transition is keyed by the ordered pair, so a move from B to A does not use it.
    config.AddTransition(a, b, transition);
    Fsm fsm(container);
    fsm.Run(config);
    journal.clear();

    fsm.GoToState<StateB>();
    EXPECT_EQ(journal, (Journal{"A.exit", "B.prepare", "T.run", "B.enter"}));
    EXPECT_FALSE(fsm.InTransition());
    EXPECT_TRUE(transition->Finished().Empty()) << "finishing disposes the transition";
    EXPECT_TRUE(b->Ready().Empty()) << "the transition no longer listens to the state";

    journal.clear();
    // B to A has no transition, so "A.prepare" is followed directly by "A.enter". The second move
    // matches the pair again and "T.run" returns, which shows that the disposed transition can be
    // used anew.
    fsm.GoToState<StateA>();
    fsm.GoToState<StateB>();
    EXPECT_EQ(journal, (Journal{"B.exit", "A.prepare", "A.enter", "A.exit", "B.prepare", "T.run", "B.enter"}))
        << "the transition runs again on every move of its pair, and only that pair";
}

TEST_F(FsmTest, WaitingTransitionHoldsEntryUntilTheStateIsReady) {
    config.AddState<StateA>();
    auto slow = std::make_shared<SlowState>();
    config.AddState(slow);
    // Both states must be in the config before this call, since the form that takes types looks
    // them up and throws when one is absent.
    config.AddTransition<StateA, SlowState, WaitingTransition>();
    Fsm fsm(container);
    fsm.Run(config);
    journal.clear();

    fsm.GoToState<SlowState>();
    // GoToState has returned with the target prepared but not entered, because the transition is
    // still open.
    EXPECT_EQ(journal, (Journal{"A.exit", "S.prepare", "W.run"}));
    EXPECT_TRUE(fsm.InTransition());
    EXPECT_EQ(fsm.CurrentState(), slow) << "during a transition the target is already current";

    // One call runs the whole chain: the state notifies the transition, which notes "W.ready" and
    // reports that it finished, and the machine then enters the state.
    slow->Finish();
    EXPECT_EQ(journal, (Journal{"A.exit", "S.prepare", "W.run", "W.ready", "S.enter"}));
    EXPECT_FALSE(fsm.InTransition());
    EXPECT_TRUE(slow->Ready().Empty());
}

TEST_F(FsmTest, WithoutTransitionSkipsTheRegisteredOne) {
    config.AddState<StateA>();
    config.AddState<StateB>();
    config.AddTransition<StateA, StateB, InstantTransition>();
    Fsm fsm(container);
    fsm.Run(config);
    journal.clear();

    // The argument true asks for the move without its transition, so "T.run" is absent even though
    // the pair is registered.
    fsm.GoToState<StateB>(true);
    EXPECT_EQ(journal, (Journal{"A.exit", "B.prepare", "B.enter"}));
}

TEST_F(FsmTest, TransitionIntoTheStartStateUsesAnEmptyFromHalf) {
    auto a = config.AddState<StateA>();
    // A null first half stands for "no state before", which is the situation when Run enters the
    // start state.
    config.AddTransition(nullptr, a, std::make_shared<InstantTransition>());
    Fsm fsm(container);
    fsm.Run(config);
    EXPECT_EQ(journal, (Journal{"A.prepare", "T.run", "A.enter"}));
}

TEST_F(FsmTest, MovingOnDuringATransitionAbandonsIt) {
    config.AddState<StateA>();
    auto slow = std::make_shared<SlowState>();
    config.AddState(slow);
    config.AddState<StateB>();
    auto waiting = config.AddTransition<StateA, SlowState, WaitingTransition>();
    Fsm fsm(container);
    fsm.Run(config);
    fsm.GoToState<SlowState>();
    journal.clear();

    // The slow state was prepared but never entered, yet it still gets an Exit because it was
    // already current. No "W.ready" or "S.enter" may follow.
    fsm.GoToState<StateB>();
    EXPECT_EQ(journal, (Journal{"S.exit", "B.prepare", "B.enter"}));
    EXPECT_TRUE(waiting->Finished().Empty());
    EXPECT_TRUE(slow->Ready().Empty());

    journal.clear();
    // Both possible triggers are fired late. An entry "W.ready" would mean the transition still
    // listens to the state, and "S.enter" that the machine still listens to the transition.
    waiting->FinishNow();
    slow->Finish();
    EXPECT_TRUE(journal.empty()) << "a late finish of the abandoned transition enters nothing";
}

TEST_F(FsmTest, StatesMayMoveTheMachineOnFromEnter) {
    // Moves on from inside its own Enter, so GoToState is called while Run is still at work. It
    // does not note its preparation, which is why the journal starts with "F.enter".
    class Forwarding final : public FsmState {
    public:
        void Enter() override {
            Note("F.enter");
            fsm->GoToState<StateB>();
        }
        void Exit() override { Note("F.exit"); }
    };
    config.AddState<Forwarding>();
    config.AddState<StateB>();
    Fsm fsm(container);
    fsm.Run(config);
    EXPECT_EQ(journal, (Journal{"F.enter", "F.exit", "B.prepare", "B.enter"}));
}

TEST_F(FsmTest, DisposeExitsTheLastStateOnceAndEmptiesTheBlackboard) {
    config.AddState<StateA>();
    config.AddState<StateB>();
    Fsm fsm(container);
    fsm.Run(config);
    fsm.GoToState<StateB>();
    fsm.SetBlackboardValue("IsWin", true);
    journal.clear();

    fsm.Dispose();
    // The second call must not exit B again.
    fsm.Dispose();
    EXPECT_EQ(journal, (Journal{"B.exit"}));
    EXPECT_FALSE(fsm.GetBlackboardValue("IsWin").has_value());
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_TRUE(fsm.IsDisposed());

    // With no current state and no registered states left, the move neither exits nor enters
    // anything.
    fsm.GoToState<StateA>();
    EXPECT_EQ(journal, (Journal{"B.exit"})) << "the state map is empty after disposal";
}

TEST_F(FsmTest, DestroyingTheMachineDuringATransitionDetachesFromIt) {
    config.AddState<StateA>();
    auto slow = std::make_shared<SlowState>();
    config.AddState(slow);
    auto waiting = config.AddTransition<StateA, SlowState, WaitingTransition>();
    // Held by pointer so the test can destroy the machine while the transition and the slow state
    // live on. A listener left behind on either would call into a destroyed object.
    auto fsm = std::make_unique<Fsm>(container);
    fsm->Run(config);
    fsm->GoToState<SlowState>();
    fsm.reset();
    // Cleared after the destruction, so that only what the two late calls cause is checked.
    journal.clear();

    slow->Finish();
    waiting->FinishNow();
    EXPECT_TRUE(journal.empty());
}

TEST_F(FsmTest, BlackboardKeepsTheLastValueAndReportsPresence) {
    Fsm fsm(container);
    fsm.SetBlackboardValue("IsExit", false);
    fsm.SetBlackboardValue("IsExit", true);
    bool exit = false;
    EXPECT_TRUE(fsm.TryGetBlackboardValue("IsExit", exit));
    EXPECT_TRUE(exit);
    EXPECT_EQ(std::any_cast<bool>(fsm.GetBlackboardValue("IsExit")), true);

    int wrongType = 0;
    // The stored value is a bool, so asking for an int reports failure instead of throwing.
    EXPECT_FALSE(fsm.TryGetBlackboardValue("IsExit", wrongType));
    std::any missing;
    EXPECT_FALSE(fsm.TryGetBlackboardValue("IsWin", missing));
    EXPECT_FALSE(fsm.GetBlackboardValue("IsWin").has_value());
}

// The config accepts a second StateB; Run is what rejects it. A and the first B are registered by
// then, but no state is current, so the later move to B starts with "B.prepare" and has no exit
// before it.
TEST_F(FsmTest, DuplicateStateTypeFailsRunButKeepsEarlierStates) {
    config.AddState<StateA>();
    config.AddState<StateB>();
    config.AddState<StateB>();
    Fsm fsm(container);
    EXPECT_THROW(fsm.Run(config), std::invalid_argument);
    EXPECT_TRUE(journal.empty()) << "no state was entered";

    fsm.GoToState<StateB>();
    EXPECT_EQ(journal, (Journal{"B.prepare", "B.enter"}));
}

TEST_F(FsmTest, ConfigurationErrors) {
    EXPECT_THROW(config.GetStartState(), std::out_of_range);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the commas between the template arguments.
    EXPECT_THROW((config.AddTransition<StateA, StateB, InstantTransition>()), std::invalid_argument);

    auto a = config.AddState<StateA>();
    config.AddState<SubB>();
    // The config holds SubB, not StateB, and the lookup still finds it.
    auto transition = config.AddTransition<StateA, StateB, InstantTransition>(); // a subclass counts
    ASSERT_EQ(config.GetTransitions().size(), 1u);
    EXPECT_EQ(config.GetTransitions().begin()->second, transition);
    EXPECT_THROW((config.AddTransition<StateA, StateB, InstantTransition>()), std::invalid_argument);
    EXPECT_THROW(config.AddTransition(a, a, nullptr), std::invalid_argument);
    EXPECT_THROW(config.AddState(nullptr), std::invalid_argument);
    // The rejected calls above have left the first state in place.
    EXPECT_EQ(config.GetStartState(), a);
}

// Bound as a single instance, so comparing pointers is enough to show that state and transition
// got the same object.
struct Score {
    int value = 7;
};

class InjectedState final : public FsmState {
public:
    void Inject(Container& container) override { score = container.Resolve<Score>(); }
    void Enter() override {}
    void Exit() override {}
    std::shared_ptr<Score> score;
};

class InjectedTransition final : public FsmTransition {
public:
    void Inject(Container& container) override { score = container.Resolve<Score>(); }
    void OnCurrentStateReady() override {}
    std::shared_ptr<Score> score;
};

TEST_F(FsmTest, StatesAndTransitionsAreInjectedFromTheContainer) {
    container.BindSingle<Score>();
    // The factory passes on the container it is given, so each machine injects its states from the
    // container that resolved it.
    container.BindTransient<Fsm>([](Container& c) { return std::make_shared<Fsm>(c); });
    auto state = config.AddState<InjectedState>();
    auto transition = std::make_shared<InjectedTransition>();
    config.AddTransition(nullptr, state, transition);

    auto fsm = container.Resolve<Fsm>();
    EXPECT_NE(fsm, container.Resolve<Fsm>()) << "every resolve makes a new machine";
    fsm->Run(config);
    ASSERT_NE(state->score, nullptr);
    EXPECT_EQ(state->score, container.Resolve<Score>());
    EXPECT_EQ(transition->score, state->score);
}

// Does not override Prepare, so the base class makes it ready, and the journal holds just
// "asset.enter".
class AssetState final : public AssetFsmState {
public:
    void Enter() override { Note("asset.enter"); }
    void Exit() override { Note("asset.exit"); }
    void Execute(float) override {}
};

TEST_F(FsmTest, AssetConfigurationStartsAtItsFirstStateWithoutTransitions) {
    auto first = std::make_shared<AssetState>();
    AssetFsmConfig assetConfig({first});
    EXPECT_TRUE(assetConfig.GetTransitions().empty());
    EXPECT_EQ(assetConfig.GetStartState(), first);
    // An asset configuration without states fails in the same way as an empty VirtualFsmConfig.
    EXPECT_THROW(AssetFsmConfig().GetStartState(), std::out_of_range);

    Fsm fsm(container);
    fsm.Run(assetConfig);
    EXPECT_EQ(journal, (Journal{"asset.enter"}));
    EXPECT_TRUE(first->IsReady());
}

} // namespace
} // namespace twinspot
