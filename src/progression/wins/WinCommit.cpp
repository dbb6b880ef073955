/*
 * Books a won level: it commits the completion with the level controller, pays coins and energy
 * into their balances and hands the rating points to the tournament. The services come through the
 * constructor or Inject(), and the level controller and currency manager must be set before
 * CommitWin() runs.
 */
#include "progression/wins/WinCommit.h"

#include <string>

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "progression/levels/LevelController.h"
#include "progression/tournament/Tournament.h"

namespace twinspot {

WinCommit::WinCommit(std::shared_ptr<LevelController> levels, std::shared_ptr<CurrencyManager> currencies,
                     std::shared_ptr<Tournament> tournament)
    : _levels(std::move(levels)), _currencies(std::move(currencies)), _tournament(std::move(tournament)) {}

void WinCommit::Inject(Container& container) {
    _levels = container.Resolve<LevelController>();
    _currencies = container.Resolve<CurrencyManager>();
    // The tournament is optional; without it the rating points of a win are not booked.
    _tournament = container.TryResolve<Tournament>();
}

void WinCommit::CommitWin(std::int32_t levelNumber, const WinRewards& rewards) {
    Log::Info("WinCommit", "level " + std::to_string(levelNumber) + " won: " + std::to_string(rewards.coins) +
                               " coins, " + std::to_string(rewards.energy) + " energy, " +
                               std::to_string(rewards.rating) + " points");
    _levels->CommitCompletion();
    for (const auto& [currency, amount] : {std::pair{CurrencyConstants::SOFT, rewards.coins},
                                           std::pair{CurrencyConstants::ENERGY, rewards.energy}}) {
        // Zero or negative rewards are skipped, as is a currency for which the manager returns no
        // balance.
        if (amount > 0) {
            if (Currency* balance = _currencies->GetCurrency(currency)) {
                balance->Earn(static_cast<float>(amount));
            }
        }
    }
    if (_tournament && rewards.rating > 0) {
        _tournament->AddMatchScore(rewards.rating);
    }
}

} // namespace twinspot
