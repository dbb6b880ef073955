#pragma once

#include <vector>

namespace twinspot {

class Opponent;

// The opponents panel of the gameplay screen, as the match sees it: entries sorted by round score,
// highest first.
class IOpponentsPanel {
public:
    virtual ~IOpponentsPanel() = default;
    virtual void Rebuild(const std::vector<Opponent*>& opponents) = 0;
    // The participant of the last entry, or nullptr when the panel is empty.
    virtual Opponent* GetLast() const = 0;
    virtual void Remove(const Opponent& opponent) = 0;
    virtual void Clear() = 0;
};

} // namespace twinspot
