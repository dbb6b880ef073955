/*
 * Answers the protocol's calls on profiles, friends, title data and player events. Each operation
 * reads its fields through a RequestReader, which gathers field errors until Finish, and only then
 * acts on the values, so Finish has to come before an optional field is relied on. Profiles builds
 * the player models in bulk, one query per kind of data rather than one per player; the profile
 * and friends calls here and the leaderboards all go through it. Title data comes from the
 * settings alone, while the others work on the caller's database connection.
 */
#include "protocol/ProtocolTime.h"
#include "protocol/SocialRecords.h"
#include "protocol/TitleRecords.h"
#include "security/Crypto.h"
#include "service/DisplayNames.h"
#include "service/RequestReader.h"
#include "service/Service.h"

#include <algorithm>
#include <set>

namespace twinspot::server {

namespace {

constexpr const char* FACEBOOK = "Facebook";
constexpr std::size_t MAX_EVENT_NAME = 64;
constexpr std::size_t MAX_TITLE_KEYS = 100;

// Compares against ASCII ranges, so accented letters fail whatever the locale. An empty name would
// pass; the minimum length of 1 is the reader's part.
bool IsEventName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

std::map<std::int64_t, protocol::PlayerProfileModel> Service::Profiles(ISqlConnection& db,
                                                                       const std::vector<std::int64_t>& ids,
                                                                       const protocol::ProfileConstraints& constraints,
                                                                       std::optional<std::int64_t> lastRename) {
    std::map<std::int64_t, protocol::PlayerProfileModel> profiles;
    // Every id gets its entry before any query runs, so a player without rows still comes back
    // with an id. A repeated id collapses into one entry.
    for (const auto id : ids) {
        profiles[id].PlayerId = PlayFabIdOf(id);
    }
    if (constraints.ShowDisplayName) {
        auto names = _names.Names(db, ids, lastRename);
        // The names come back in the order of `ids`, so the index alone ties a name to its player.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            profiles[ids[i]].DisplayName = std::move(names[i]);
        }
    }
    if (constraints.ShowStatistics) {
        // The list is created for every player first: one without values then shows an empty list
        // instead of none, and the push_back below has an optional that holds something.
        for (auto& [id, profile] : profiles) {
            profile.Statistics.emplace();
        }
        for (const auto& [id, entry] : Storage::StatisticsByIds(db, ids)) {
            // The query is by player only, so rows of other statistics are dropped here.
            if (entry.StatisticId == _tournament->Id()) {
                profiles[id].Statistics->push_back(
                    {_tournament->Name(), entry.Version, static_cast<std::int32_t>(entry.Value)});
            }
        }
    }
    if (constraints.ShowLinkedAccounts) {
        for (auto& [id, profile] : profiles) {
            profile.LinkedAccounts.emplace();
        }
        for (const auto& [id, account] : Storage::LinkedAccountsByIds(db, ids)) {
            protocol::LinkedPlatformAccountModel model{account.Platform, account.PlatformUserId};
            // A credential login shows that it exists, never its id (storage holds only a keyed hash of it).
            if (IsCredentialLogin(account.Platform)) {
                model.PlatformUserId.reset();
            }
            profiles[id].LinkedAccounts->push_back(std::move(model));
        }
    }
    return profiles;
}

nlohmann::json Service::GetPlayerProfile(Call& call) {
    RequestReader reader(call.Body);
    const auto playFabId = reader.Text("PlayFabId", false, 1, 32);
    const auto constraints = reader.Constraints();
    reader.Finish();
    auto player = call.PlayerId;
    if (playFabId) {
        const auto id = PlayerIdOf(*playFabId);
        // An id that does not parse and one that names nobody give the same answer.
        if (!id || !Storage::FindPlayer(call.Db, *id)) {
            throw ApiError(protocol::ErrorCode::AccountNotFound, "User not found");
        }
        player = *id;
    }
    // Rival values are brought up to the present before they are read, so a rival's profile agrees
    // with what a leaderboard call would show.
    if (constraints.ShowStatistics) {
        GrowRivals(call.Db, _tournament->Current(call.Db, call.Now), call.Now);
    }
    auto profiles = Profiles(call.Db, {player}, constraints);
    return protocol::GetPlayerProfileResult{profiles[player]};
}

nlohmann::json Service::GetFriendsList(Call& call) {
    RequestReader reader(call.Body);
    const bool facebook = reader.Flag("IncludeFacebookFriends", false);
    // The value is dropped: this flag changes nothing in the list.
    reader.Flag("IncludeSteamFriends", false);
    const auto constraints = reader.Constraints();
    reader.Finish();
    std::vector<std::int64_t> ids = Storage::Friends(call.Db, call.PlayerId);
    if (facebook) {
        // Seeding the set with the stored friends keeps a player who is a friend both ways from
        // appearing twice, and keeps the stored ones first: friends 5 and 9 with provider friends
        // 9 and 12 give 5, 9, 12.
        std::set<std::int64_t> seen(ids.begin(), ids.end());
        for (const auto id : Storage::ProviderFriendPlayers(call.Db, call.PlayerId, FACEBOOK)) {
            if (id != call.PlayerId && seen.insert(id).second) {
                ids.push_back(id);
            }
        }
    }
    // A widened copy, because TitleDisplayName is filled for each friend whatever the caller asked
    // for. `constraints` keeps the real request, which decides below what may stay in the profile.
    protocol::ProfileConstraints everything = constraints;
    everything.ShowDisplayName = true;
    everything.ShowLinkedAccounts = true;
    auto profiles = Profiles(call.Db, ids, everything);
    std::map<std::int64_t, protocol::UserFacebookInfo> facebookInfo;
    for (const auto& [id, account] : Storage::LinkedAccountsByIds(call.Db, ids)) {
        if (account.Platform == FACEBOOK) {
            facebookInfo[id] = {account.PlatformUserId, account.FullName.value_or("")};
        }
    }
    protocol::GetFriendsListResult result;
    for (const auto id : ids) {
        protocol::FriendInfo info;
        info.FriendPlayFabId = PlayFabIdOf(id);
        auto& profile = profiles[id];
        info.TitleDisplayName = profile.DisplayName;
        if (const auto found = facebookInfo.find(id); found != facebookInfo.end()) {
            info.FacebookInfo = found->second;
        }
        // With no constraint set, Profile is left out altogether. Otherwise the fields loaded only
        // for this method's own use are removed first; TitleDisplayName was copied above and is
        // not affected.
        if (constraints.Any()) {
            if (!constraints.ShowDisplayName) {
                profile.DisplayName.reset();
            }
            if (!constraints.ShowLinkedAccounts) {
                profile.LinkedAccounts.reset();
            }
            info.Profile = profile;
        }
        result.Friends.push_back(std::move(info));
    }
    return result;
}

nlohmann::json Service::AddFriend(Call& call) {
    RequestReader reader(call.Body);
    const auto playFabId = reader.Text("FriendPlayFabId", false, 1, 32);
    const auto name = reader.Text("FriendTitleDisplayName", false, 1, 25);
    reader.Text("FriendUsername", false, 1, 100);
    reader.Text("FriendEmail", false, 1, 100);
    // Equal has_value results mean both fields or neither, and either case is an error. A request
    // with only FriendUsername or FriendEmail therefore fails here too. Ok is asked first so that
    // a field already rejected does not bring a second, misleading message.
    if (reader.Ok() && playFabId.has_value() == name.has_value()) {
        reader.Fail("FriendPlayFabId", "Give exactly one of FriendPlayFabId and FriendTitleDisplayName.");
    }
    reader.Finish();
    std::optional<std::int64_t> friendId;
    if (playFabId) {
        friendId = PlayerIdOf(*playFabId);
        // Clearing the id lets an unknown player and an unparsable id share the one error below
        // with an unknown name.
        if (friendId && !Storage::FindPlayer(call.Db, *friendId)) {
            friendId.reset();
        }
    } else {
        friendId = Storage::FindPlayerByNameKey(call.Db, DisplayNameKey(*name));
    }
    if (!friendId) {
        throw ApiError(protocol::ErrorCode::AccountNotFound, "User not found");
    }
    if (*friendId == call.PlayerId) {
        throw ApiError(protocol::ErrorCode::InvalidParams, "A player cannot befriend himself.",
                       {{"FriendPlayFabId", {"This is the caller's own account."}}});
    }
    // The storage call itself reports an existing friendship, so no separate lookup precedes it.
    if (!Storage::AddFriend(call.Db, call.PlayerId, *friendId, call.Now)) {
        throw ApiError(protocol::ErrorCode::UsersAlreadyFriends, "The players are already friends.");
    }
    return protocol::AddFriendResult{true};
}

nlohmann::json Service::GetTitleData(Call& call) {
    RequestReader reader(call.Body);
    const auto keys = reader.TextList("Keys", MAX_TITLE_KEYS, 100);
    reader.Finish();
    protocol::GetTitleDataResult result;
    // Walking the settings rather than the requested keys means an unknown key is just absent from
    // the result and a repeated one does no harm. Without Keys, everything is returned.
    for (const auto& [key, value] : _settings.TitleData) {
        if (!keys || std::find(keys->begin(), keys->end(), key) != keys->end()) {
            result.Data[key] = value;
        }
    }
    return result;
}

nlohmann::json Service::WritePlayerEvent(Call& call) {
    RequestReader reader(call.Body);
    const auto name = reader.Text("EventName", true, 1, MAX_EVENT_NAME);
    const auto* body = reader.Object("Body");
    const auto timestamp = reader.Text("Timestamp", false, 1, 40);
    if (name && !IsEventName(*name)) {
        reader.Fail("EventName", "The EventName field may hold only letters, digits and underscores.");
    }
    std::optional<std::int64_t> eventTime;
    if (timestamp) {
        eventTime = protocol::ParseUtc(*timestamp);
        // A timestamp that does not parse is an error, not a reason to fall back to the server's
        // time; the fallback is only for a missing one.
        if (!eventTime) {
            reader.Fail("Timestamp", "The Timestamp field must be a UTC time such as 2026-01-05T10:00:00.000Z.");
        }
    }
    reader.Finish();
    // Sixteen random bytes make an id of 32 hex digits, so instances sharing a database need not
    // agree on a counter.
    const auto eventId = HexEncode(RandomBytes(16));
    // The replace handler matters: by default dump throws on invalid UTF-8, whereas this writes
    // the replacement character and keeps the event.
    const auto text = body != nullptr ? body->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "{}";
    // Both times are passed on: the one the client claims, or now without one, and the server's
    // own.
    Storage::InsertEvent(call.Db, eventId, call.PlayerId, *name, text, eventTime.value_or(call.Now), call.Now);
    return protocol::WriteEventResult{eventId};
}

} // namespace twinspot::server
