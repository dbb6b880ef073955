#pragma once

#include "economy/currencies/CurrencyDecorator.h"

namespace twinspot {

// Keeps the amount within [down limit, up limit]; a limit that is off stands for the lowest or highest
// finite float. Always allows the change.
class ClampCurrencyDecorator final : public CurrencyDecorator {
public:
    ClampCurrencyDecorator() = default;
    ClampCurrencyDecorator(bool useUpLimit, float upLimit, bool useDownLimit, float downLimit)
        : _useUpLimit(useUpLimit), _upLimit(upLimit), _useDownLimit(useDownLimit), _downLimit(downLimit) {}

    bool TrySet(float newAmount, float& decoratedAmount) override;

private:
    bool _useUpLimit = true;
    float _upLimit = 100.0f;
    bool _useDownLimit = true;
    float _downLimit = 0.0f;
};

} // namespace twinspot
