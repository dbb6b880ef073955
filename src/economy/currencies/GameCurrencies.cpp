/*
 * Builds the game's currency objects from the definition table, turning each flag into a
 * decorator.
 */
#include "economy/currencies/GameCurrencies.h"

#include <string>

#include "economy/currencies/ClampCurrencyDecorator.h"
#include "economy/currencies/IntegerCurrencyDecorator.h"

namespace twinspot {

std::shared_ptr<Currency> CreateCurrency(const CurrencyDefinition& definition) {
    std::vector<std::shared_ptr<CurrencyDecorator>> decorators;
    // The order counts, as decorators run in the order they are added: the amount is rounded first
    // and then bounded, and the bound 0 is itself whole.
    if (definition.WholeAmounts) {
        decorators.push_back(std::make_shared<IntegerCurrencyDecorator>(RoundMode::Round));
    }
    if (definition.NeverNegative) {
        // Only the lower limit is on; the first 0 is ignored.
        decorators.push_back(std::make_shared<ClampCurrencyDecorator>(false, 0.0f, true, 0.0f));
    }
    return std::make_shared<Currency>(std::string(definition.Type), definition.DefaultAmount, std::move(decorators),
                                      definition.IsEnablePlayerStore);
}

std::vector<std::shared_ptr<Currency>> CreateGameCurrencies() {
    std::vector<std::shared_ptr<Currency>> currencies;
    for (const auto& definition : GAME_CURRENCY_DEFINITIONS) {
        currencies.push_back(CreateCurrency(definition));
    }
    return currencies;
}

} // namespace twinspot
