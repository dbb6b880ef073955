/*
 * Holds one balance and sends each change of it through Set. Earn and Spend only check their
 * argument and pass a signed difference on; Set runs the decorators, stores the result, raises the
 * events and then saves. Initialize has to come before Load, or the default amount is used instead
 * of the stored one.
 */
#include "economy/currencies/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/log/Log.h"
#include "core/types/TypeName.h"
#include "userdata/data/PlayerResourcesData.h"

namespace twinspot {
namespace {

bool Approximately(float a, float b) {
    // The tolerance grows with the amounts: near 100 it is about 0.0001. The tiny lower bound
    // makes two zeros count as equal, since the comparison is strict.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

} // namespace

Currency::Currency(std::string type, float defaultAmount, std::vector<std::shared_ptr<CurrencyDecorator>> decorators,
                   bool isEnablePlayerStore)
    : _type(std::move(type)), _defaultAmount(defaultAmount), _decorators(std::move(decorators)),
      _isEnablePlayerStore(isEnablePlayerStore) {}

void Currency::Load() {
    // Bound before Set, so that a decorator can already ask for its currency while it checks the
    // loaded amount.
    for (const auto& decorator : _decorators) {
        decorator->SetBaseCurrency(this);
    }
    Set(LoadAmount());
}

void Currency::Earn(float amount) {
    if (amount < 0.0f) {
        LogWarning("Trying to earn negative amount");
        return;
    }
    // NaN passes the sign test above, because comparisons with it are false, and is stopped here.
    if (!std::isfinite(amount)) {
        LogWarning("Trying to earn a non-finite amount");
        return;
    }
    Change(amount);
}

void Currency::Spend(float amount) {
    if (amount < 0.0f) {
        LogWarning("Trying to spend negative amount");
        return;
    }
    if (!std::isfinite(amount)) {
        LogWarning("Trying to spend a non-finite amount");
        return;
    }
    Change(-amount);
}

void Currency::Set(float newAmount) {
    float decorated = newAmount;
    for (const auto& decorator : _decorators) {
        float next = decorated;
        // Each decorator gets the result of the one before it. A refusal leaves the balance,
        // events and record untouched.
        if (!decorator->TrySet(decorated, next)) {
            return;
        }
        decorated = next;
    }
    if (Approximately(_amount, decorated)) {
        return;
    }
    const float previous = _amount;
    _amount = decorated;
    // From 10 to 7, Spent gives 3 and Updated 3; from 7 to 10, Earned gives 3 and Updated -3.
    if (previous > decorated) {
        Spent.Invoke(previous - decorated);
    } else if (previous < decorated) {
        Earned.Invoke(decorated - previous);
    }
    Updated.Invoke(previous - decorated);
    SaveAmount(decorated);
}

std::string Currency::ToString() const {
    // The shortest text that reads back to the same float, independent of the locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, _amount);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

float Currency::LoadAmount() const {
    if (_isEnablePlayerStore && _playerData != nullptr) {
        return _playerData->LoadResourceValue(_type, _defaultAmount);
    }
    return _defaultAmount;
}

void Currency::SaveAmount(float amount) {
    if (_isEnablePlayerStore && _playerData != nullptr) {
        _playerData->SaveResourceValue(_type, amount);
    }
}

void Currency::LogWarning(const std::string& message) const {
    Log::Warning(ShortTypeName<Currency>(), "Currency '" + _type + "' log warning: " + message);
}

} // namespace twinspot
