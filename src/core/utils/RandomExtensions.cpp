#include "core/utils/RandomExtensions.h"

namespace twinspot::RandomExtensions {

int IndexByWeight(std::span<const float> weights) {
    const auto it = detail::PickByWeight(weights, [](float weight) { return weight; });
    return it == weights.end() ? -1 : static_cast<int>(it - weights.begin());
}

bool TryChance(float chance) {
    const float draw = EngineRandom::Value();
    return chance > 0.0f && chance >= draw;
}

} // namespace twinspot::RandomExtensions
