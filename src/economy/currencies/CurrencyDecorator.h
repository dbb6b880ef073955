#pragma once

namespace twinspot {

class Currency;

// A constraint on every new amount of a currency. The base accepts the amount unchanged.
class CurrencyDecorator {
public:
    virtual ~CurrencyDecorator() = default;

    // Whether the change is allowed, and the amount to store in decoratedAmount.
    virtual bool TrySet(float newAmount, float& decoratedAmount);

    Currency* BaseCurrency() const { return _baseCurrency; }
    void SetBaseCurrency(Currency* currency) { _baseCurrency = currency; }

private:
    Currency* _baseCurrency = nullptr;
};

} // namespace twinspot
