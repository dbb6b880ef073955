#pragma once

#include "core/fsm/AssetFsmState.h"
#include "core/fsm/IFsmConfig.h"

#include <memory>
#include <vector>

namespace twinspot {

// A machine configuration given as data: a list of states, the first being the start state, and no
// transitions.
class AssetFsmConfig final : public IFsmConfig {
public:
    AssetFsmConfig() = default;
    explicit AssetFsmConfig(const std::vector<std::shared_ptr<AssetFsmState>>& states);

    const FsmStateList& GetStates() const override { return _states; }
    // Raises std::out_of_range when the list is empty.
    std::shared_ptr<IFsmState> GetStartState() const override;
    const FsmTransitionMap& GetTransitions() const override { return _noTransitions; }

private:
    FsmStateList _states;
    FsmTransitionMap _noTransitions;
};

} // namespace twinspot
