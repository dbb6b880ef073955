#pragma once

#include <memory>

#include "gameplay/bots/IOpponentProfiles.h"

namespace twinspot {

class PlayerInfoController;

// The participants' names and portraits from the player information of the backend account.
class OpponentProfiles final : public IOpponentProfiles {
public:
    explicit OpponentProfiles(std::shared_ptr<const PlayerInfoController> playerInfo);

    std::string PlayerName() const override;
    std::shared_ptr<Sprite> PlayerIcon() const override;
    std::shared_ptr<Sprite> GetRandomIcon() const override;
    std::string GetDefaultName() const override;

private:
    std::shared_ptr<const PlayerInfoController> _playerInfo;
};

} // namespace twinspot
