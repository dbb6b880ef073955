#pragma once

#include <memory>

#include "gameplay/states/screens/IWinCommit.h"

namespace twinspot {

class Container;
class CurrencyManager;
class LevelController;
class Tournament;

// Books a won match in one frame, so that the one save at the frame's end holds all of it: the level's
// completion, the coins and the energy, and the tournament points (booked under the match's id and sent
// to the backend once that save is on disk). A run killed before that save loses the whole win, one killed
// after it keeps the whole win: never a reward without its level, nor a level without its reward.
class WinCommit final : public IWinCommit {
public:
    WinCommit() = default;
    WinCommit(std::shared_ptr<LevelController> levels, std::shared_ptr<CurrencyManager> currencies,
              std::shared_ptr<Tournament> tournament);

    // Takes LevelController and CurrencyManager, and the Tournament when there is one.
    void Inject(Container& container);

    void CommitWin(std::int32_t levelNumber, const WinRewards& rewards) override;

private:
    std::shared_ptr<LevelController> _levels;
    std::shared_ptr<CurrencyManager> _currencies;
    std::shared_ptr<Tournament> _tournament;
};

} // namespace twinspot
