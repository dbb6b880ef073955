/*
 * Passes an amount on unchanged, for decorators without a rule.
 */
#include "economy/currencies/CurrencyDecorator.h"

namespace twinspot {

bool CurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
    decoratedAmount = newAmount;
    return true;
}

} // namespace twinspot
