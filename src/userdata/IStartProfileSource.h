#pragma once

#include <string>
#include <vector>

namespace twinspot {

// Where the balances of a fresh player record come from: the game's configuration, which may still be
// on its way when the record is made.
class IStartProfileSource {
public:
    // A currency id and its start balance.
    struct Balance {
        std::string currency;
        float amount = 0.0f;
    };

    virtual ~IStartProfileSource() = default;

    // Whether the start balances are known yet.
    virtual bool IsStartProfileLoaded() const = 0;
    // The start balances in the configuration's order; read once IsStartProfileLoaded.
    virtual std::vector<Balance> StartBalances() const = 0;
};

} // namespace twinspot
