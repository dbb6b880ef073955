#pragma once

#include <cstdint>
#include <functional>

namespace twinspot {

// The window of a won match: counts the score, pays the rewards through flights after a tap.
class IMatchWinWindow {
public:
    virtual ~IMatchWinWindow() = default;

    // The callback runs once the player has tapped and the reward flights have landed.
    virtual void Show(std::int32_t score, std::int32_t coinReward, std::int32_t energyReward,
                      std::int32_t ratingReward, std::function<void()> callback) = 0;
    // Cancels the sequence and its flights and hides the view.
    virtual void Hide() = 0;
};

} // namespace twinspot
