/*
 * Models a player's profile as JSON, both as the answer to a profile call and as a part embedded
 * in leaderboard entries. The request carries constraint flags naming the wanted parts, and the
 * profile's optional members mirror those flags. An unfilled part is absent from the JSON, and
 * reading turns that absence back into an empty optional. The records only carry the flags;
 * filling the parts accordingly is left to the code that builds a profile.
 */
#pragma once

#include "protocol/JsonFieldIo.h"
#include "protocol/ProfileConstraints.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::protocol {

struct StatisticModel {
    std::string Name;
    std::int64_t Version = 0;
    std::int32_t Value = 0;
};

inline void to_json(nlohmann::json& out, const StatisticModel& value) {
    out = {{"Name", value.Name}, {"Version", value.Version}, {"Value", value.Value}};
}

inline void from_json(const nlohmann::json& in, StatisticModel& value) {
    ReadField(in, "Name", value.Name);
    ReadField(in, "Version", value.Version);
    ReadField(in, "Value", value.Value);
}

struct LinkedPlatformAccountModel {
    std::string Platform;
    // Can be absent, in which case the account is reported by its platform alone.
    std::optional<std::string> PlatformUserId;
};

inline void to_json(nlohmann::json& out, const LinkedPlatformAccountModel& value) {
    out = {{"Platform", value.Platform}};
    WriteField(out, "PlatformUserId", value.PlatformUserId);
}

inline void from_json(const nlohmann::json& in, LinkedPlatformAccountModel& value) {
    ReadField(in, "Platform", value.Platform);
    ReadField(in, "PlatformUserId", value.PlatformUserId);
}

// A player's profile; the optional parts are present when the request's constraints asked for them.
struct PlayerProfileModel {
    std::string PlayerId;
    std::optional<std::string> DisplayName;
    // An empty optional and an empty list mean different things: the first is left out of the
    // JSON, the second is written as [] and says there are no statistics. LinkedAccounts works the
    // same way.
    std::optional<std::vector<StatisticModel>> Statistics;
    std::optional<std::vector<LinkedPlatformAccountModel>> LinkedAccounts;
};

inline void to_json(nlohmann::json& out, const PlayerProfileModel& value) {
    out = {{"PlayerId", value.PlayerId}};
    WriteField(out, "DisplayName", value.DisplayName);
    WriteField(out, "Statistics", value.Statistics);
    WriteField(out, "LinkedAccounts", value.LinkedAccounts);
}

inline void from_json(const nlohmann::json& in, PlayerProfileModel& value) {
    ReadField(in, "PlayerId", value.PlayerId);
    ReadField(in, "DisplayName", value.DisplayName);
    // If Statistics is present but not an array, the optional is cleared, so it looks the same as
    // a part that was not sent.
    ReadField(in, "Statistics", value.Statistics);
    ReadField(in, "LinkedAccounts", value.LinkedAccounts);
}

struct GetPlayerProfileRequest {
    // Left out of the request when empty, while the constraints are sent in either case.
    std::optional<std::string> PlayFabId;
    ProfileConstraints Constraints;
};

inline void to_json(nlohmann::json& out, const GetPlayerProfileRequest& value) {
    out = {{"ProfileConstraints", value.Constraints}};
    WriteField(out, "PlayFabId", value.PlayFabId);
}

struct GetPlayerProfileResult {
    PlayerProfileModel PlayerProfile;
};

inline void to_json(nlohmann::json& out, const GetPlayerProfileResult& value) {
    // The profile is wrapped under one name, so the reader must look inside PlayerProfile rather
    // than at the top level.
    out = {{"PlayerProfile", value.PlayerProfile}};
}

inline void from_json(const nlohmann::json& in, GetPlayerProfileResult& value) {
    ReadField(in, "PlayerProfile", value.PlayerProfile);
}

} // namespace twinspot::protocol
