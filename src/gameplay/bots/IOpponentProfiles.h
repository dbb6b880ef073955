#pragma once

#include <memory>
#include <string>

namespace twinspot {

class Sprite;

// Names and portraits of the participants, as the match needs them: the player's own, and those given
// to bots.
class IOpponentProfiles {
public:
    virtual ~IOpponentProfiles() = default;

    virtual std::string PlayerName() const = 0;
    virtual std::shared_ptr<Sprite> PlayerIcon() const = 0;
    // A built-in portrait chosen at random.
    virtual std::shared_ptr<Sprite> GetRandomIcon() const = 0;
    // "user" followed by a random five-digit number.
    virtual std::string GetDefaultName() const = 0;
};

} // namespace twinspot
