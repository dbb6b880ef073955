/*
 * Maps the friend, provider login and saved progress messages to and from JSON. The JSON library
 * finds each to_json and from_json by the type's namespace, so they must stay beside their
 * structs, and a list of records converts element by element through the same functions. Requests
 * are only written here, while results and the progress record go both ways. Optional members pass
 * through WriteField and ReadField, the others are written directly, and a key must be spelled
 * alike in both directions.
 */
#pragma once

#include "protocol/AccountRecords.h"
#include "protocol/JsonFieldIo.h"
#include "protocol/ProfileConstraints.h"
#include "protocol/ProfileRecords.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace twinspot::protocol {

// Only the id is a plain string; the other members are optional, so a reader must check each
// before using it.
struct FriendInfo {
    std::string FriendPlayFabId;
    std::optional<std::string> TitleDisplayName;
    std::optional<UserFacebookInfo> FacebookInfo;
    std::optional<PlayerProfileModel> Profile;
};

// The braces become a JSON object because the inner list is a pair that starts with a string. That
// object has to exist before WriteField adds the optional members to it.
inline void to_json(nlohmann::json& out, const FriendInfo& value) {
    out = {{"FriendPlayFabId", value.FriendPlayFabId}};
    WriteField(out, "TitleDisplayName", value.TitleDisplayName);
    WriteField(out, "FacebookInfo", value.FacebookInfo);
    WriteField(out, "Profile", value.Profile);
}

inline void from_json(const nlohmann::json& in, FriendInfo& value) {
    ReadField(in, "FriendPlayFabId", value.FriendPlayFabId);
    ReadField(in, "TitleDisplayName", value.TitleDisplayName);
    ReadField(in, "FacebookInfo", value.FacebookInfo);
    ReadField(in, "Profile", value.Profile);
}

struct GetFriendsListRequest {
    bool IncludeFacebookFriends = false;
    ProfileConstraints Constraints;
};

// The member is called Constraints but travels under the key ProfileConstraints, so renaming
// either one must not touch the other.
inline void to_json(nlohmann::json& out, const GetFriendsListRequest& value) {
    out = {{"IncludeFacebookFriends", value.IncludeFacebookFriends}, {"ProfileConstraints", value.Constraints}};
}

struct GetFriendsListResult {
    std::vector<FriendInfo> Friends;
};

inline void to_json(nlohmann::json& out, const GetFriendsListResult& value) { out = {{"Friends", value.Friends}}; }

inline void from_json(const nlohmann::json& in, GetFriendsListResult& value) { ReadField(in, "Friends", value.Friends); }

// Two independent ways to name the friend. The type itself allows either, both or neither, and
// to_json hands both on without choosing.
struct AddFriendRequest {
    std::optional<std::string> FriendPlayFabId;
    std::optional<std::string> FriendTitleDisplayName;
};

inline void to_json(nlohmann::json& out, const AddFriendRequest& value) {
    // Starts from an empty object, since a fresh json value is null; with neither member set the
    // request body is then still an object.
    out = nlohmann::json::object();
    WriteField(out, "FriendPlayFabId", value.FriendPlayFabId);
    WriteField(out, "FriendTitleDisplayName", value.FriendTitleDisplayName);
}

struct AddFriendResult {
    bool Created = false;
};

inline void to_json(nlohmann::json& out, const AddFriendResult& value) { out = {{"Created", value.Created}}; }

inline void from_json(const nlohmann::json& in, AddFriendResult& value) { ReadField(in, "Created", value.Created); }

// POST /Identity/{Facebook|Google|Apple}/Login: the request names the user to show; friends are provider user ids
// the signed-in user declares as friends on that provider.
struct IdentityLoginRequest {
    std::string DisplayName;
    std::vector<std::string> Friends;
};

inline void to_json(nlohmann::json& out, const IdentityLoginRequest& value) {
    out = {{"DisplayName", value.DisplayName}, {"Friends", value.Friends}};
}

// Expires is carried as text and is not interpreted here, so a reader has to parse it before
// comparing it with a clock.
struct IdentityLoginResult {
    std::string ProviderUserId;
    std::string FirstName;
    std::string AccessToken;
    std::string Expires;
};

inline void to_json(nlohmann::json& out, const IdentityLoginResult& value) {
    out = {{"ProviderUserId", value.ProviderUserId},
           {"FirstName", value.FirstName},
           {"AccessToken", value.AccessToken},
           {"Expires", value.Expires}};
}

inline void from_json(const nlohmann::json& in, IdentityLoginResult& value) {
    ReadField(in, "ProviderUserId", value.ProviderUserId);
    ReadField(in, "FirstName", value.FirstName);
    ReadField(in, "AccessToken", value.AccessToken);
    ReadField(in, "Expires", value.Expires);
}

// The saved progress of the linked provider account (the game's record as JSON text): the body of
// "Identity/Progress/Save" and the result of "Identity/Progress/Load" (absent when nothing was saved).
struct ProviderProgressRecord {
    std::optional<std::string> Progress;
};

// Progress holds JSON inside a string, so it travels as one quoted text and not as a nested
// object; whoever loads it has to parse it a second time.
inline void to_json(nlohmann::json& out, const ProviderProgressRecord& value) {
    out = nlohmann::json::object();
    WriteField(out, "Progress", value.Progress);
}

inline void from_json(const nlohmann::json& in, ProviderProgressRecord& value) {
    ReadField(in, "Progress", value.Progress);
}

} // namespace twinspot::protocol
