/*
 * Drives states through exit, prepare and enter. A move looks up a transition for the pair of
 * states: without one the target is entered at once, otherwise entry waits for the transition's
 * Finished event. State and transition callbacks may call back into the machine, so fields are
 * updated before those calls and locals keep the objects alive.
 */
#include "core/fsm/Fsm.h"

#include "core/di/Container.h"
#include "core/types/TypeName.h"

#include <stdexcept>

namespace twinspot {
namespace {

using ReadyListener = IFsmState::ReadyEvent::Listener;

} // namespace

Fsm::~Fsm() {
    AbandonTransition();
}

void Fsm::Run(const IFsmConfig& config) {
    for (const auto& state : config.GetStates()) {
        _diContainer.Inject(*state);
        state->Initialize(*this);
        if (!_states.try_emplace(state->Type(), state).second) {
            const IFsmState& duplicate = *state;
            throw std::invalid_argument("Fsm: a state is already registered under the key of " +
                                        DemangledName(typeid(duplicate)));
        }
    }
    for (const auto& [key, transition] : config.GetTransitions()) {
        _diContainer.Inject(*transition);
        if (!_transitions.try_emplace(key, transition).second) {
            throw std::invalid_argument("Fsm: a transition for this pair of states is already registered");
        }
    }
    MoveTo(config.GetStartState(), false);
}

void Fsm::GoToState(std::type_index type, bool withoutTransition) {
    // Comes first, so a transition still running can no longer enter its target after the machine
    // has moved on.
    AbandonTransition();
    if (_currentState) {
        // Held here: the state may move the machine on from Exit.
        const auto current = _currentState;
        current->Exit();
    }
    const auto it = _states.find(type);
    if (it != _states.end()) {
        // Copied out of the map because MoveTo takes a reference, and a callback that disposes the
        // machine clears the map.
        const auto target = it->second;
        MoveTo(target, withoutTransition);
    }
}

void Fsm::MoveTo(const std::shared_ptr<IFsmState>& state, bool withoutTransition) {
    if (withoutTransition) {
        EnterDirectly(state);
        return;
    }
    // Looked up before the current state is replaced, since that state is the first half of the
    // key. For the start state it is null. The match is by object address, not by type.
    const auto it = _transitions.find(FsmTransitionKey{_currentState.get(), state.get()});
    if (it == _transitions.end()) {
        EnterDirectly(state);
        return;
    }
    const auto transition = it->second;
    _currentTransition = transition;
    // The target becomes current before it is entered, so a move made during the transition calls
    // Exit on a state whose Enter has not run.
    _currentState = state;
    // Connected before Prepare, because a state may report ready inside it and the transition
    // would miss that.
    _stateReady =
        state->Ready().Add(ReadyListener::Bind(transition.get(), &ITransition::OnCurrentStateReady));
    state->Prepare();
    // Must precede Run: a transition may finish inside it, as FsmTransition does by default, and
    // the target would then never be entered.
    _transitionFinished = transition->Finished().Add(this, &Fsm::OnTransitionFinished);
    transition->Run();
}

void Fsm::EnterDirectly(const std::shared_ptr<IFsmState>& state) {
    state->Prepare();
    // Set before Enter, so a state that moves on from its own Enter is the one exited.
    _currentState = state;
    state->Enter();
}

void Fsm::OnTransitionFinished() {
    const auto transition = _currentTransition;
    const auto state = _currentState;
    if (!transition || !state) {
        return;
    }
    _stateReady.Disconnect();
    _transitionFinished.Disconnect();
    transition->Dispose();
    // Cleared before Enter, so the state sees no transition in progress and may start another
    // move.
    _currentTransition = nullptr;
    state->Enter();
}

void Fsm::AbandonTransition() {
    const auto transition = std::move(_currentTransition);
    _currentTransition = nullptr;
    if (!transition) {
        return;
    }
    // Both connections go before Dispose, so nothing the transition fires while disposing reaches
    // the machine.
    _transitionFinished.Disconnect();
    _stateReady.Disconnect();
    transition->Dispose();
}

std::any Fsm::GetBlackboardValue(const std::string& name) const {
    const auto it = _blackboard.find(name);
    return it == _blackboard.end() ? std::any{} : it->second;
}

bool Fsm::TryGetBlackboardValue(const std::string& name, std::any& result) const {
    const auto it = _blackboard.find(name);
    if (it == _blackboard.end()) {
        return false;
    }
    result = it->second;
    return true;
}

void Fsm::SetBlackboardValue(const std::string& name, std::any value) {
    _blackboard[name] = std::move(value);
}

void Fsm::Dispose() {
    if (IsDisposed()) {
        return;
    }
    AbandonTransition();
    if (_currentState) {
        const auto current = std::move(_currentState);
        _currentState = nullptr;
        current->Exit();
    }
    // Cleared after Exit, so the last state can still read its shared values.
    _blackboard.clear();
    _states.clear();
    DisposableObject::Dispose();
}

} // namespace twinspot
