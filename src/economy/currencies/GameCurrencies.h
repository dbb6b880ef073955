#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "economy/currencies/Currency.h"

namespace twinspot {

// The settings of one of the game's currencies.
struct CurrencyDefinition {
    std::string_view Type;
    float DefaultAmount;
    // Amounts are whole numbers (rounded to the nearest, halves to even).
    bool WholeAmounts;
    // The balance never goes below zero.
    bool NeverNegative;
    bool IsEnablePlayerStore;
};

// The game's currencies. Every balance is a count of whole things; the start balances of a new player
// come from the start profile of the configuration, the defaults only cover a record that has none.
// Energy's upper bound is the energy controller's business (purchases and rewards may exceed it).
inline constexpr CurrencyDefinition GAME_CURRENCY_DEFINITIONS[] = {
    {"Soft", 0.0f, true, true, true},
    {"Energy", 10.0f, true, true, true},
    {"Aim", 0.0f, true, true, true},
    {"Compass", 0.0f, true, true, true},
    {"Zoom", 0.0f, true, true, true},
    {"Rating", 0.0f, true, true, true},
    {"Watch", 0.0f, true, true, true},
};

// A currency object with the definition's settings and decorators.
std::shared_ptr<Currency> CreateCurrency(const CurrencyDefinition& definition);
// The currencies of GAME_CURRENCY_DEFINITIONS, in that order, for the CurrencyManager.
std::vector<std::shared_ptr<Currency>> CreateGameCurrencies();

} // namespace twinspot
