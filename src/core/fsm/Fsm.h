#pragma once

#include "core/events/Connection.h"
#include "core/fsm/IFsmConfig.h"
#include "core/lifetime/DisposableObject.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace twinspot {

class Container;

// A finite state machine whose states are keyed by their type. Moving to a state exits the current one,
// prepares the target and enters it; a transition registered for the pair holds the entry back until it
// finishes. States share values through a string-keyed blackboard.
class Fsm final : public DisposableObject {
public:
    explicit Fsm(Container& diContainer) : _diContainer(diContainer) {}
    ~Fsm() override;

    // Registers the configuration's states and transitions (each injected by the container; states are
    // initialised with this machine), then enters the start state. A second state of one type, or a
    // second transition for one pair, raises std::invalid_argument; what was registered before stays.
    void Run(const IFsmConfig& config);

    // Exits the current state, then moves to the state registered under State, if there is one.
    template <class State>
    void GoToState(bool withoutTransition = false) {
        GoToState(std::type_index(typeid(State)), withoutTransition);
    }
    void GoToState(std::type_index type, bool withoutTransition = false);

    // The value stored under name, or an empty value.
    std::any GetBlackboardValue(const std::string& name) const;
    bool TryGetBlackboardValue(const std::string& name, std::any& result) const;
    // False when the name is missing or holds a value of another type.
    template <class T>
    bool TryGetBlackboardValue(const std::string& name, T& result) const {
        const auto it = _blackboard.find(name);
        if (it == _blackboard.end()) {
            return false;
        }
        const T* value = std::any_cast<T>(&it->second);
        if (value == nullptr) {
            return false;
        }
        result = *value;
        return true;
    }
    void SetBlackboardValue(const std::string& name, std::any value);

    // The state the machine is in, or entering while a transition runs; null before Run.
    const std::shared_ptr<IFsmState>& CurrentState() const { return _currentState; }
    bool InTransition() const { return _currentTransition != nullptr; }

    void Dispose() override;

private:
    void MoveTo(const std::shared_ptr<IFsmState>& state, bool withoutTransition);
    void EnterDirectly(const std::shared_ptr<IFsmState>& state);
    void OnTransitionFinished();
    // Stops listening to a transition still in progress (the machine is moving on or going away).
    void AbandonTransition();

    std::map<std::string, std::any, std::less<>> _blackboard;
    std::unordered_map<std::type_index, std::shared_ptr<IFsmState>> _states;
    FsmTransitionMap _transitions;
    std::shared_ptr<IFsmState> _currentState;
    std::shared_ptr<ITransition> _currentTransition;
    // The running transition's wiring: the target state's Ready and the transition's Finished.
    Connection _stateReady;
    Connection _transitionFinished;
    Container& _diContainer;
};

} // namespace twinspot
