/*
 * Turns the weighted walk into an array index and tests chances against the engine generator.
 */
#include "core/utils/RandomExtensions.h"

namespace twinspot::RandomExtensions {

int IndexByWeight(std::span<const float> weights) {
    const auto it = detail::PickByWeight(weights, [](float weight) { return weight; });
    // The walk has already run here, so even an empty array consumes one draw.
    if (weights.empty()) {
        return -1;
    }
    return it == weights.end() ? 0 : static_cast<int>(it - weights.begin());
}

bool TryChance(float chance) {
    return chance >= EngineRandom::Value();
}

} // namespace twinspot::RandomExtensions
