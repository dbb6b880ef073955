#pragma once

#include <cstdint>

namespace twinspot {

// What a won match earns.
struct WinRewards {
    std::int32_t coins = 0;
    std::int32_t energy = 0;
    std::int32_t rating = 0;
};

// Books a won match as one change of the player's record, at the moment the match is won: the level's
// completion, its coins and energy, and its tournament points (sent to the backend once that change is
// saved). The result windows only present what was booked.
class IWinCommit {
public:
    virtual ~IWinCommit() = default;

    virtual void CommitWin(std::int32_t levelNumber, const WinRewards& rewards) = 0;
};

} // namespace twinspot
