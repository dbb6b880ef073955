/*
 * Carries statistic updates to the backend and statistic values back as JSON. An update request
 * wraps a list of StatisticUpdate with optional tags, and a read request may list names and is
 * answered by a list of StatisticValue. The lists rely on the element converters declared before
 * them.
 */
#pragma once

#include "protocol/JsonFieldIo.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::protocol {

inline constexpr const char* TOURNAMENT_STATISTIC = "Tournament";

// Version is optional here but a plain number in StatisticValue: an update may leave it open,
// while a value read back has one, 0 unless the answer sets it.
struct StatisticUpdate {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::optional<std::int64_t> Version;
};

inline void to_json(nlohmann::json& out, const StatisticUpdate& value) {
    out = {{"StatisticName", value.StatisticName}, {"Value", value.Value}};
    WriteField(out, "Version", value.Version);
}

// The tag under CustomTags that names the match an update was earned in: a server that knows it counts each
// match once per player (a resent update answers success and adds nothing); others ignore it.
inline constexpr const char* MATCH_ID_TAG = "MatchId";
// The converters below do not apply this limit and write tags of any length, so code that fills or
// accepts the tag has to compare against it.
inline constexpr std::size_t MAX_MATCH_ID_CHARS = 64;

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> Statistics;
    std::optional<std::map<std::string, std::string>> CustomTags;
};

inline void to_json(nlohmann::json& out, const UpdatePlayerStatisticsRequest& value) {
    out = {{"Statistics", value.Statistics}};
    WriteField(out, "CustomTags", value.CustomTags);
}

struct StatisticValue {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::int64_t Version = 0;
};

inline void to_json(nlohmann::json& out, const StatisticValue& value) {
    out = {{"StatisticName", value.StatisticName}, {"Value", value.Value}, {"Version", value.Version}};
}

inline void from_json(const nlohmann::json& in, StatisticValue& value) {
    ReadField(in, "StatisticName", value.StatisticName);
    ReadField(in, "Value", value.Value);
    ReadField(in, "Version", value.Version);
}

// No list and an empty list are different values here; WriteField receives the optional itself and
// can tell them apart.
struct GetPlayerStatisticsRequest {
    std::optional<std::vector<std::string>> StatisticNames;
};

inline void to_json(nlohmann::json& out, const GetPlayerStatisticsRequest& value) {
    out = nlohmann::json::object();
    WriteField(out, "StatisticNames", value.StatisticNames);
}

struct GetPlayerStatisticsResult {
    std::vector<StatisticValue> Statistics;
};

inline void to_json(nlohmann::json& out, const GetPlayerStatisticsResult& value) {
    out = {{"Statistics", value.Statistics}};
}

inline void from_json(const nlohmann::json& in, GetPlayerStatisticsResult& value) {
    ReadField(in, "Statistics", value.Statistics);
}

} // namespace twinspot::protocol
