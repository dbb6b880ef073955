/*
 * Keeps the currencies by id and in registration order, and publishes the first registry through a
 * static pointer. The constructor claims that pointer and fills both containers; Initialize then
 * hands the player record to each currency and loads its balance. The containers hold plain
 * pointers, kept valid by the shared ones in _currenciesObjects.
 */
#include "economy/currencies/CurrencyManager.h"

#include "core/log/Log.h"
#include "core/types/TypeName.h"

namespace twinspot {
namespace {

const std::string& Name() { return ShortTypeName<CurrencyManager>(); }

} // namespace

CurrencyManager* CurrencyManager::_instance = nullptr;

CurrencyManager::CurrencyManager(std::vector<std::shared_ptr<Currency>> currenciesObjects, bool dontDestroyOnLoad)
    : _currenciesObjects(std::move(currenciesObjects)), _dontDestroyOnLoad(dontDestroyOnLoad) {
    if (_instance != nullptr) {
        Log::Warning(Name(), "Instance already exist! This one will be destroyed");
        _currenciesObjects.clear();
        // Leaving before Register keeps the second registry's lookup and list empty.
        return;
    }
    _instance = this;
    Register();
}

CurrencyManager::~CurrencyManager() {
    // A refused second registry must not clear the pointer to the live one when it is destroyed.
    if (_instance == this) {
        _instance = nullptr;
    }
}

CurrencyManager* CurrencyManager::Instance() {
    return _instance;
}

void CurrencyManager::Register() {
    if (_currenciesObjects.empty()) {
        Log::Error(Name(), "No one currency is defined");
        return;
    }
    for (const auto& currency : _currenciesObjects) {
        if (!currency || currency->Type().empty()) {
            Log::Error(Name(), "Currency type is defined as Empty It's not allowed. Are you forget change it?");
            continue;
        }
        // On a duplicate id emplace keeps the first currency. Skipping the later one here keeps
        // the map and the ordered list in agreement.
        if (!_currencies.emplace(currency->Type(), currency.get()).second) {
            Log::Warning(Name(), "Multiply instances of '" + currency->Type() + "'. Just pass this one");
            continue;
        }
        _ordered.push_back(currency.get());
    }
}

Currency* CurrencyManager::GetCurrency(std::string_view type) const {
    const auto found = _currencies.find(std::string(type));
    if (found == _currencies.end()) {
        Log::Error(Name(), "Currency of type '" + std::string(type) + "' not found.");
        return nullptr;
    }
    return found->second;
}

void CurrencyManager::Initialize(PlayerResourcesData& resourcesData) {
    for (Currency* currency : _ordered) {
        // The record comes first, because Load reads the balance from it.
        currency->Initialize(&resourcesData);
        currency->Load();
    }
}

bool CurrencyManager::SetAmount(std::string_view type, float amount) {
    Currency* currency = GetCurrency(type);
    if (currency == nullptr) {
        return false;
    }
    currency->Set(amount);
    return true;
}

} // namespace twinspot
