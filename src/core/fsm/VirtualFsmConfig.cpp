/*
 * Gathers states and transitions for a machine and rejects null states, incomplete transitions and
 * repeated pairs as they are added, before the machine sees them.
 */
#include "core/fsm/VirtualFsmConfig.h"

namespace twinspot {

void VirtualFsmConfig::AddState(std::shared_ptr<IFsmState> fsmState) {
    if (!fsmState) {
        throw std::invalid_argument("VirtualFsmConfig: a state must not be empty");
    }
    _states.push_back(std::move(fsmState));
}

void VirtualFsmConfig::AddTransition(const std::shared_ptr<IFsmState>& from,
                                     const std::shared_ptr<IFsmState>& to,
                                     std::shared_ptr<ITransition> transition) {
    if (!to || !transition) {
        throw std::invalid_argument("VirtualFsmConfig: a transition needs a target state and an object");
    }
    // The key is a pair of object addresses, so the transition applies only between these very
    // objects, not others of the same types. Neither state is checked against the added list. On a
    // repeated pair the earlier transition stays.
    const auto [it, added] =
        _transitions.try_emplace(FsmTransitionKey{from.get(), to.get()}, std::move(transition));
    if (!added) {
        throw std::invalid_argument(
            "VirtualFsmConfig: a transition for this pair of states is already present");
    }
}

std::shared_ptr<IFsmState> VirtualFsmConfig::GetStartState() const {
    if (_states.empty()) {
        throw std::out_of_range("VirtualFsmConfig: no state was added");
    }
    return _states.front();
}

} // namespace twinspot
