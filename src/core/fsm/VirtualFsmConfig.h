#pragma once

#include "core/fsm/IFsmConfig.h"

#include <memory>
#include <stdexcept>

namespace twinspot {

// A machine configuration built in code: states in the order added (the first is the start state) and
// transitions keyed by (from, to).
class VirtualFsmConfig final : public IFsmConfig {
public:
    void AddState(std::shared_ptr<IFsmState> fsmState);

    template <class State>
    std::shared_ptr<State> AddState() {
        auto state = std::make_shared<State>();
        AddState(state);
        return state;
    }

    // A null from is the move into the start state. A pair already present raises std::invalid_argument.
    void AddTransition(const std::shared_ptr<IFsmState>& from, const std::shared_ptr<IFsmState>& to,
                       std::shared_ptr<ITransition> transition);

    // Between the first added states of the two types (subclasses count); raises std::invalid_argument
    // when either is missing.
    template <class From, class To, class Transition>
    std::shared_ptr<Transition> AddTransition() {
        auto from = FindFirst<From>();
        auto to = FindFirst<To>();
        if (!from || !to) {
            throw std::invalid_argument("VirtualFsmConfig: no state of the transition's from or to type");
        }
        auto transition = std::make_shared<Transition>();
        AddTransition(from, to, transition);
        return transition;
    }

    const FsmStateList& GetStates() const override { return _states; }
    // Raises std::out_of_range when no state was added.
    std::shared_ptr<IFsmState> GetStartState() const override;
    const FsmTransitionMap& GetTransitions() const override { return _transitions; }

private:
    template <class State>
    std::shared_ptr<IFsmState> FindFirst() const {
        for (const auto& state : _states) {
            if (dynamic_cast<const State*>(state.get()) != nullptr) {
                return state;
            }
        }
        return nullptr;
    }

    FsmStateList _states;
    FsmTransitionMap _transitions;
};

} // namespace twinspot
