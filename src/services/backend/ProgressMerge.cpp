/*
 * Picks one of two serialised player records and carries the larger coin balance into it. Both are
 * parsed and initialised first; a parse failure returns early with the error set, no JSON and
 * Kept::Local.
 */
#include "services/backend/ProgressMerge.h"

#include <algorithm>

#include "userdata/data/PlayerData.h"
#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {
namespace {

constexpr const char* COINS = "Soft";

} // namespace

ProgressMerge::Result ProgressMerge::Merge(std::string_view localJson, std::string_view remoteJson) {
    Result result;
    PlayerData local;
    if (!PlayerDataSerializer::FromJson(localJson, local, result.error)) {
        result.error = "this device's record cannot be read: " + result.error;
        return result;
    }
    PlayerData remote;
    if (!PlayerDataSerializer::FromJson(remoteJson, remote, result.error)) {
        result.error = "the saved record cannot be read: " + result.error;
        return result;
    }
    // Unwired records: this only builds their look-up maps.
    local.Initialize();
    remote.Initialize();
    // Strictly greater, so a tie keeps the local record.
    const bool remoteAhead = remote.PlayerProgress.LastLevelId() > local.PlayerProgress.LastLevelId();
    result.kept = remoteAhead ? Kept::Remote : Kept::Local;
    PlayerData& kept = remoteAhead ? remote : local;
    // With local at level 12 and 300 coins, and remote at level 15 and 120 coins, the remote
    // record is kept and its balance becomes 300.
    const float coins = std::max(local.PlayerResources.LoadResourceValue(COINS, 0.0f),
                                 remote.PlayerResources.LoadResourceValue(COINS, 0.0f));
    if (coins > kept.PlayerResources.LoadResourceValue(COINS, 0.0f)) {
        kept.PlayerResources.SaveResourceValue(COINS, coins);
    }
    result.json = PlayerDataSerializer::ToJson(kept);
    return result;
}

} // namespace twinspot
