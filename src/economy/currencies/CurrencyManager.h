#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "economy/currencies/Currency.h"
#include "userdata/data/ICurrencyRegistry.h"

namespace twinspot {

// The registry of currencies by id, also reachable as the static instance. Only one registry lives at a
// time: a second one logs a warning and stays empty (it is the one to be removed).
class CurrencyManager final : public ICurrencyRegistry {
public:
    explicit CurrencyManager(std::vector<std::shared_ptr<Currency>> currenciesObjects, bool dontDestroyOnLoad = false);
    ~CurrencyManager() override;
    CurrencyManager(const CurrencyManager&) = delete;
    CurrencyManager& operator=(const CurrencyManager&) = delete;

    // The live registry, or nullptr.
    static CurrencyManager* Instance();
    // False for a registry that found another one already live.
    bool IsInstance() const { return Instance() == this; }
    bool DontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // The currency with that id; nullptr (logged) when none is registered.
    Currency* GetCurrency(std::string_view type) const;
    // Every registered currency, in registration order.
    const std::vector<Currency*>& GetAvailableCurrencies() const { return _ordered; }

    void Initialize(PlayerResourcesData& resourcesData) override;
    bool SetAmount(std::string_view type, float amount) override;

private:
    void Register();

    static CurrencyManager* _instance;

    std::vector<std::shared_ptr<Currency>> _currenciesObjects;
    bool _dontDestroyOnLoad;
    std::unordered_map<std::string, Currency*> _currencies;
    std::vector<Currency*> _ordered;
};

} // namespace twinspot
