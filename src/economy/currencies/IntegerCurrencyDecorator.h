#pragma once

#include <cstdint>

#include "economy/currencies/CurrencyDecorator.h"

namespace twinspot {

enum class RoundMode : std::int32_t {
    Round = 0, // nearest integer, exact halves to the even neighbour
    Cut = 1, // towards zero, as a 32-bit integer (out of range, infinite or NaN: -2147483648)
    ToLower = 2, // floor
    ToUpper = 3, // ceiling
};

// Makes every amount a whole number. Always allows the change.
class IntegerCurrencyDecorator final : public CurrencyDecorator {
public:
    IntegerCurrencyDecorator() = default;
    explicit IntegerCurrencyDecorator(RoundMode roundMode) : _roundMode(roundMode) {}

    bool TrySet(float newAmount, float& decoratedAmount) override;

private:
    RoundMode _roundMode = RoundMode::Round;
};

} // namespace twinspot
