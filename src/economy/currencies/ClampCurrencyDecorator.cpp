/*
 * Bounds a proposed amount and lets the change go on: with the default limits, 130 becomes 100 and
 * -5 becomes 0.
 */
#include "economy/currencies/ClampCurrencyDecorator.h"

#include <limits>

namespace twinspot {

bool ClampCurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
    const float lowest = _useDownLimit ? _downLimit : std::numeric_limits<float>::lowest();
    const float highest = _useUpLimit ? _upLimit : std::numeric_limits<float>::max();
    decoratedAmount = newAmount < lowest ? lowest : (newAmount > highest ? highest : newAmount);
    return true;
}

} // namespace twinspot
