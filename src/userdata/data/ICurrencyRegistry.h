#pragma once

#include <string_view>

namespace twinspot {

class PlayerResourcesData;

// The currency registry as the player record sees it; the economy layer implements it, so the record
// does not depend on the currencies themselves.
class ICurrencyRegistry {
public:
    virtual ~ICurrencyRegistry() = default;

    // Links every registered currency to the record and loads its balance from it.
    virtual void Initialize(PlayerResourcesData& resources) = 0;
    // Sets the balance of the currency with that id through its decorators; false (logged) when the id
    // is not registered.
    virtual bool SetAmount(std::string_view type, float amount) = 0;
};

} // namespace twinspot
