/*
 * Describes a leaderboard query and its answer as JSON. One request record serves both kinds of
 * query, told apart by which optional fields are filled in. The answer holds the entries, each
 * with an optional player profile from the profile records, plus the version they belong to.
 * Optional parts that are empty are left out of the JSON.
 */
#pragma once

#include "protocol/JsonFieldIo.h"
#include "protocol/ProfileConstraints.h"
#include "protocol/ProfileRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::protocol {

// Neither this default nor the maximum below is applied by the records: an empty MaxResultsCount
// is simply not sent, and a larger one is written as it stands.
inline constexpr int DEFAULT_LEADERBOARD_RESULTS = 10;
inline constexpr int MAX_LEADERBOARD_RESULTS = 100;

// GetLeaderboard (StartPosition) and GetLeaderboardAroundPlayer (PlayFabId) requests.
struct LeaderboardRequest {
    std::string StatisticName;
    std::optional<int> StartPosition;
    std::optional<std::string> PlayFabId;
    std::optional<int> MaxResultsCount;
    std::optional<std::int64_t> Version;
    ProfileConstraints Constraints;
};

inline void to_json(nlohmann::json& out, const LeaderboardRequest& value) {
    // The constraints are sent even when all their flags are false.
    out = {{"StatisticName", value.StatisticName}, {"ProfileConstraints", value.Constraints}};
    WriteField(out, "StartPosition", value.StartPosition);
    WriteField(out, "PlayFabId", value.PlayFabId);
    WriteField(out, "MaxResultsCount", value.MaxResultsCount);
    // The version goes out together with a flag saying to use it. Version 3 gives
    // UseSpecificVersion true and Version 3; an empty one writes neither field.
    if (value.Version) {
        out["UseSpecificVersion"] = true;
        out["Version"] = *value.Version;
    }
}

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::optional<std::string> DisplayName;
    // Narrower than the 64-bit value in the storage records, whose writes are documented as
    // bounded by int32.
    std::int32_t StatValue = 0;
    int Position = 0;
    std::optional<PlayerProfileModel> Profile;
};

inline void to_json(nlohmann::json& out, const PlayerLeaderboardEntry& value) {
    out = {{"PlayFabId", value.PlayFabId}, {"StatValue", value.StatValue}, {"Position", value.Position}};
    WriteField(out, "DisplayName", value.DisplayName);
    WriteField(out, "Profile", value.Profile);
}

inline void from_json(const nlohmann::json& in, PlayerLeaderboardEntry& value) {
    ReadField(in, "PlayFabId", value.PlayFabId);
    ReadField(in, "DisplayName", value.DisplayName);
    ReadField(in, "StatValue", value.StatValue);
    ReadField(in, "Position", value.Position);
    ReadField(in, "Profile", value.Profile);
}

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    std::int64_t Version = 0;
    std::optional<std::string> NextReset;
};

inline void to_json(nlohmann::json& out, const GetLeaderboardResult& value) {
    out = {{"Leaderboard", value.Leaderboard}, {"Version", value.Version}};
    WriteField(out, "NextReset", value.NextReset);
}

inline void from_json(const nlohmann::json& in, GetLeaderboardResult& value) {
    // A Leaderboard that is not an array reads as an empty list. An element that is not an object
    // becomes a default entry, so it does not cost the others.
    ReadField(in, "Leaderboard", value.Leaderboard);
    ReadField(in, "Version", value.Version);
    ReadField(in, "NextReset", value.NextReset);
}

} // namespace twinspot::protocol
