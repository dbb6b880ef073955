#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "economy/currencies/CurrencyDecorator.h"

namespace twinspot {

class PlayerResourcesData;

// A named amount (one shared definition per currency id). Every new amount passes the decorators in
// order; the balance is read from and written to the player record when the player store is on.
class Currency {
public:
    Currency() = default;
    Currency(std::string type, float defaultAmount, std::vector<std::shared_ptr<CurrencyDecorator>> decorators,
             bool isEnablePlayerStore = true);
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    const std::string& Type() const { return _type; }
    float Amount() const { return _amount; }
    float DefaultAmount() const { return _defaultAmount; }

    void Initialize(PlayerResourcesData* data) { _playerData = data; }
    // Binds the decorators to this currency, then sets the stored balance (or the default).
    void Load();

    // A negative or non-finite amount is refused with a warning.
    void Earn(float amount);
    // A negative or non-finite amount is refused with a warning. The balance is not checked: callers ask
    // IsEnough first and the decorators bound the result.
    void Spend(float amount);
    bool IsEnough(float amount) const { return _amount - amount >= 0.0f; }
    // The central change: decorators, then (unless the amount is about the same) the events and the save.
    void Set(float newAmount);
    // The balance as invariant number text.
    std::string ToString() const;

    // The amount by which the balance fell.
    Event<float> Spent;
    // The amount by which the balance rose.
    Event<float> Earned;
    // After every change: previous balance minus new balance.
    Event<float> Updated;

private:
    float LoadAmount() const;
    void SaveAmount(float amount);
    void Change(float amount) { Set(_amount + amount); }
    void LogWarning(const std::string& message) const;

    std::string _type;
    float _defaultAmount = 0.0f;
    std::vector<std::shared_ptr<CurrencyDecorator>> _decorators;
    bool _isEnablePlayerStore = true;
    PlayerResourcesData* _playerData = nullptr;
    float _amount = 0.0f;
};

} // namespace twinspot
