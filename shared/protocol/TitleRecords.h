/*
 * Carries title data lookups and player events as JSON, with requests written only and results
 * going both ways. Both string maps and free-form bodies end up as nested JSON objects or values
 * under a fixed key.
 */
#pragma once

#include "protocol/JsonFieldIo.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::protocol {

struct GetTitleDataRequest {
    std::optional<std::vector<std::string>> Keys;
};

inline void to_json(nlohmann::json& out, const GetTitleDataRequest& value) {
    out = nlohmann::json::object();
    WriteField(out, "Keys", value.Keys);
}

struct GetTitleDataResult {
    // The values are plain strings even where they contain JSON, so structured entries need a
    // parse of their own.
    std::map<std::string, std::string> Data;
};

inline void to_json(nlohmann::json& out, const GetTitleDataResult& value) { out = {{"Data", value.Data}}; }

inline void from_json(const nlohmann::json& in, GetTitleDataResult& value) { ReadField(in, "Data", value.Data); }

struct WritePlayerEventRequest {
    std::string EventName;
    // Starts as an empty object because a default json value is null; an event without details
    // then sends {} as its body.
    nlohmann::json Body = nlohmann::json::object();
    std::optional<std::string> Timestamp;
};

inline void to_json(nlohmann::json& out, const WritePlayerEventRequest& value) {
    out = {{"EventName", value.EventName}, {"Body", value.Body}};
    WriteField(out, "Timestamp", value.Timestamp);
}

struct WriteEventResult {
    std::string EventId;
};

inline void to_json(nlohmann::json& out, const WriteEventResult& value) { out = {{"EventId", value.EventId}}; }

inline void from_json(const nlohmann::json& in, WriteEventResult& value) { ReadField(in, "EventId", value.EventId); }

} // namespace twinspot::protocol
