#pragma once

#include <cstdint>
#include <functional>

namespace twinspot {

// Why the match was lost: a rival cleared the round first, or the player left it (the exit window or
// giving up when blocked). The window's header says which.
enum class MatchLoss : std::int32_t {
    Outpaced,
    Left
};

// The window of a lost match: counts the score up; the first tap calls the callback once.
class IMatchFailWindow {
public:
    virtual ~IMatchFailWindow() = default;

    virtual void Show(std::int32_t score, MatchLoss loss, std::function<void()> tapCallback) = 0;
    virtual void Hide() = 0;
};

} // namespace twinspot
