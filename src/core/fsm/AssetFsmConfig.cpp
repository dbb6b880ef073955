/*
 * Copies the state pointers and rejects null ones at construction. An empty list is accepted there
 * and fails only when the start state is requested.
 */
#include "core/fsm/AssetFsmConfig.h"

#include <stdexcept>

namespace twinspot {

AssetFsmConfig::AssetFsmConfig(const std::vector<std::shared_ptr<AssetFsmState>>& states) {
    for (const auto& state : states) {
        if (!state) {
            throw std::invalid_argument("AssetFsmConfig: a state must not be empty");
        }
        _states.push_back(state);
    }
}

std::shared_ptr<IFsmState> AssetFsmConfig::GetStartState() const {
    if (_states.empty()) {
        throw std::out_of_range("AssetFsmConfig: no state is set");
    }
    return _states.front();
}

} // namespace twinspot
