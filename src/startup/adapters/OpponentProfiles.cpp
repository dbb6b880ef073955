/*
 * Passes each question about names and portraits straight to the shared player information and
 * keeps no copies. The pointer is used without a null test, so the constructor must be given a
 * real object.
 */
#include "startup/adapters/OpponentProfiles.h"

#include "services/backend/PlayerInfoController.h"

namespace twinspot {

OpponentProfiles::OpponentProfiles(std::shared_ptr<const PlayerInfoController> playerInfo)
    : _playerInfo(std::move(playerInfo)) {}

std::string OpponentProfiles::PlayerName() const { return _playerInfo->PlayerName(); }

std::shared_ptr<Sprite> OpponentProfiles::PlayerIcon() const { return _playerInfo->PlayerIcon(); }

std::shared_ptr<Sprite> OpponentProfiles::GetRandomIcon() const { return _playerInfo->GetRandomIcon(); }

std::string OpponentProfiles::GetDefaultName() const { return _playerInfo->GetDefaultName(); }

} // namespace twinspot
