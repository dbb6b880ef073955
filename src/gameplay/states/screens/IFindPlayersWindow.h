#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace twinspot {

class Opponent;

// The matchmaking window before the first round and the elimination window before each later one.
class IFindPlayersWindow {
public:
    virtual ~IFindPlayersWindow() = default;

    // Plays the scene for the round (0-based) and hides itself; hideCallback runs when it has hidden.
    virtual void Show(std::int32_t currentRound, std::int32_t totalRound, std::int32_t picturesCount,
                      std::int32_t diffCount, const std::vector<Opponent*>& opponents,
                      std::function<void()> hideCallback) = 0;
    virtual void Hide() = 0;
};

} // namespace twinspot
