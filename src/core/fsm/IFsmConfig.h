#pragma once

#include "core/fsm/IFsmState.h"
#include "core/fsm/ITransition.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace twinspot {

// (from state, to state); an empty first half is the move into the start state.
using FsmTransitionKey = std::pair<const IFsmState*, const IFsmState*>;
using FsmTransitionMap = std::map<FsmTransitionKey, std::shared_ptr<ITransition>>;
using FsmStateList = std::vector<std::shared_ptr<IFsmState>>;

// What an Fsm runs: its states in order, the one it starts in, and the transitions between them.
class IFsmConfig {
public:
    virtual ~IFsmConfig() = default;

    virtual const FsmStateList& GetStates() const = 0;
    virtual std::shared_ptr<IFsmState> GetStartState() const = 0;
    virtual const FsmTransitionMap& GetTransitions() const = 0;
};

} // namespace twinspot
