#include "userdata/data/PlayerDataSerializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "userdata/data/PlayerData.h"

namespace twinspot {
namespace {

using Json = nlohmann::json;

// A member of the wrong type; ends the read.
class WrongType : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- writing ----

void AppendString(std::string& out, const std::string& text) {
    // Plain printable ASCII needs no escaping; anything else goes through the JSON library, which also
    // replaces invalid UTF-8.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendName(std::string& out, const char* name) {
    out += '"';
    out += name;
    out += "\":";
}

void AppendDate(std::string& out, DateTime value) {
    out += '"';
    out += value.ToRoundTripString();
    out += '"';
}

void AppendOptionalString(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        AppendString(out, *text);
    } else {
        out += "null";
    }
}

// ---- reading ----

const Json* Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

[[noreturn]] void Fail(const char* name, const char* expected) {
    throw WrongType(std::string("member \"") + name + "\" is not " + expected);
}

std::int64_t ReadInteger(const Json& value, const char* name, std::int64_t lowest, std::int64_t highest) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        if (number >= lowest && number <= highest) {
            return number;
        }
    } else if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(highest)) {
            return static_cast<std::int64_t>(number);
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) == number && number >= static_cast<double>(lowest) &&
            number < static_cast<double>(highest) + 1.0) {
            return static_cast<std::int64_t>(number);
        }
    }
    Fail(name, "an integer in range");
}

std::int32_t ReadInt32(const Json& value, const char* name) {
    return static_cast<std::int32_t>(ReadInteger(value, name, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int64_t ReadInt64(const Json& value, const char* name) {
    return ReadInteger(value, name, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

float ReadFloat(const Json& value, const char* name) {
    if (value.is_number()) {
        const double number = value.get<double>();
        constexpr double highest = std::numeric_limits<float>::max();
        if (number > highest) {
            return std::numeric_limits<float>::infinity();
        }
        if (number < -highest) {
            return -std::numeric_limits<float>::infinity();
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
    }
    Fail(name, "a number");
}

std::string ReadString(const Json& value, const char* name) {
    if (!value.is_string()) {
        Fail(name, "a string");
    }
    return value.get<std::string>();
}

std::optional<std::string> ReadOptionalString(const Json& value, const char* name) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return ReadString(value, name);
}

DateTime ReadDate(const Json& value, const char* name) {
    if (value.is_string()) {
        if (auto date = DateTime::ParseRoundTrip(value.get_ref<const std::string&>())) {
            return *date;
        }
    }
    Fail(name, "a date-time");
}

const Json& RequireObject(const Json& value, const char* name) {
    if (!value.is_object()) {
        Fail(name, "an object");
    }
    return value;
}

const Json& RequireArray(const Json& value, const char* name) {
    if (!value.is_array()) {
        Fail(name, "an array");
    }
    return value;
}

// Calls `read` with the member when it is present.
template <class Read>
void IfPresent(const Json& object, const char* name, Read read) {
    if (const Json* value = Member(object, name)) {
        read(*value);
    }
}

void ReadUsedPictures(const Json& object, UsedPicturesData& into) {
    IfPresent(object, "_usedPicturesList", [&](const Json& list) {
        auto& entries = into.MutableList();
        for (const Json& item : RequireArray(list, "_usedPicturesList")) {
            RequireObject(item, "_usedPicturesList");
            UsedPictureData entry;
            IfPresent(item, "Id", [&](const Json& v) { entry.Id = ReadString(v, "Id"); });
            IfPresent(item, "DiffCount", [&](const Json& v) { entry.DiffCount = ReadInt32(v, "DiffCount"); });
            IfPresent(item, "DateTime", [&](const Json& v) { entry.DateTime = ReadDate(v, "DateTime"); });
            entries.push_back(std::move(entry));
        }
    });
}

void ReadResources(const Json& object, PlayerResourcesData& into) {
    IfPresent(object, "_resourcesList", [&](const Json& list) {
        auto& entries = into.MutableList();
        for (const Json& item : RequireArray(list, "_resourcesList")) {
            RequireObject(item, "_resourcesList");
            ResourceData entry;
            IfPresent(item, "Type", [&](const Json& v) { entry.Type = ReadString(v, "Type"); });
            IfPresent(item, "Value", [&](const Json& v) { entry.Value = ReadFloat(v, "Value"); });
            entries.push_back(std::move(entry));
        }
    });
    IfPresent(object, "LastEnergyRefillTimestamp", [&](const Json& v) {
        into.SetLastEnergyRefillTimestamp(ReadDate(v, "LastEnergyRefillTimestamp"));
    });
    IfPresent(object, "InfinityEnergyStartTimestamp", [&](const Json& v) {
        into.SetInfinityEnergyStartTimestamp(ReadDate(v, "InfinityEnergyStartTimestamp"));
    });
    IfPresent(object, "GrantedPurchases", [&](const Json& list) {
        for (const Json& item : RequireArray(list, "GrantedPurchases")) {
            into.MutableGrantedPurchases().push_back(ReadString(item, "GrantedPurchases"));
        }
    });
}

void ReadRecord(const Json& root, PlayerData& into) {
    RequireObject(root, "(root)");
    IfPresent(root, "Version", [&](const Json& v) { into.Version = ReadOptionalString(v, "Version"); });
    IfPresent(root, "UsedPictures",
              [&](const Json& v) { ReadUsedPictures(RequireObject(v, "UsedPictures"), into.UsedPictures); });
    IfPresent(root, "DailyReward", [&](const Json& v) {
        const Json& o = RequireObject(v, "DailyReward");
        IfPresent(o, "CurrentDayInRow",
                  [&](const Json& m) { into.DailyReward.SetCurrentDayInRow(ReadInt32(m, "CurrentDayInRow")); });
        IfPresent(o, "LastTimeReward",
                  [&](const Json& m) { into.DailyReward.SetLastTimeReward(ReadInt64(m, "LastTimeReward")); });
    });
    IfPresent(root, "PlayerProgress", [&](const Json& v) {
        const Json& o = RequireObject(v, "PlayerProgress");
        IfPresent(o, "CurrentAttempt",
                  [&](const Json& m) { into.PlayerProgress.SetCurrentAttempt(ReadInt32(m, "CurrentAttempt")); });
        IfPresent(o, "LastEpisodeId",
                  [&](const Json& m) { into.PlayerProgress.SetLastEpisodeId(ReadInt32(m, "LastEpisodeId")); });
        IfPresent(o, "LastLevelId",
                  [&](const Json& m) { into.PlayerProgress.SetLastLevelId(ReadInt32(m, "LastLevelId")); });
    });
    IfPresent(root, "PlayerResources",
              [&](const Json& v) { ReadResources(RequireObject(v, "PlayerResources"), into.PlayerResources); });
    IfPresent(root, "PlayerInfo", [&](const Json& v) {
        const Json& o = RequireObject(v, "PlayerInfo");
        IfPresent(o, "CurrentName",
                  [&](const Json& m) { into.PlayerInfo.SetCurrentName(ReadOptionalString(m, "CurrentName")); });
        IfPresent(o, "Avatar", [&](const Json& m) { into.PlayerInfo.SetAvatar(ReadInt32(m, "Avatar")); });
    });
    IfPresent(root, "PlayerTutorial", [&](const Json& v) {
        const Json& o = RequireObject(v, "PlayerTutorial");
        IfPresent(o, "State", [&](const Json& m) {
            const auto state = ReadInteger(m, "State", static_cast<std::int64_t>(TutorialState::Core),
                                           static_cast<std::int64_t>(TutorialState::Finish));
            into.PlayerTutorial.SetState(static_cast<TutorialState>(state));
        });
    });
}

} // namespace

std::string PlayerDataSerializer::FormatFloat(float value) {
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    // The shortest round-trip digits, then laid out like "250.0", "0.001" or "1.5E+20".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += tail;
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
        out += ".0";
    } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
    }
    return out;
}

std::string PlayerDataSerializer::ToJson(const PlayerData& data) {
    std::string out;
    out.reserve(256 + data.UsedPictures.List().size() * 80 + data.PlayerResources.List().size() * 32);
    out += '{';
    AppendName(out, "Version");
    AppendOptionalString(out, data.Version);

    out += ',';
    AppendName(out, "UsedPictures");
    out += '{';
    AppendName(out, "_usedPicturesList");
    out += '[';
    bool first = true;
    for (const auto& picture : data.UsedPictures.List()) {
        out += first ? "{" : ",{";
        first = false;
        AppendName(out, "Id");
        AppendString(out, picture.Id);
        out += ',';
        AppendName(out, "DiffCount");
        out += std::to_string(picture.DiffCount);
        out += ',';
        AppendName(out, "DateTime");
        AppendDate(out, picture.DateTime);
        out += '}';
    }
    out += "]}";

    out += ',';
    AppendName(out, "DailyReward");
    out += '{';
    AppendName(out, "CurrentDayInRow");
    out += std::to_string(data.DailyReward.CurrentDayInRow());
    out += ',';
    AppendName(out, "LastTimeReward");
    out += std::to_string(data.DailyReward.LastTimeReward());
    out += '}';

    out += ',';
    AppendName(out, "PlayerProgress");
    out += '{';
    AppendName(out, "CurrentAttempt");
    out += std::to_string(data.PlayerProgress.CurrentAttempt());
    out += ',';
    AppendName(out, "LastEpisodeId");
    out += std::to_string(data.PlayerProgress.LastEpisodeId());
    out += ',';
    AppendName(out, "LastLevelId");
    out += std::to_string(data.PlayerProgress.LastLevelId());
    out += '}';

    out += ',';
    AppendName(out, "PlayerResources");
    out += '{';
    AppendName(out, "_resourcesList");
    out += '[';
    first = true;
    for (const auto& resource : data.PlayerResources.List()) {
        out += first ? "{" : ",{";
        first = false;
        AppendName(out, "Type");
        AppendString(out, resource.Type);
        out += ',';
        AppendName(out, "Value");
        out += FormatFloat(resource.Value);
        out += '}';
    }
    out += "],";
    AppendName(out, "LastEnergyRefillTimestamp");
    AppendDate(out, data.PlayerResources.LastEnergyRefillTimestamp());
    out += ',';
    AppendName(out, "InfinityEnergyStartTimestamp");
    AppendDate(out, data.PlayerResources.InfinityEnergyStartTimestamp());
    // Written only once there is one, so that a record without purchases reads as before.
    if (!data.PlayerResources.GrantedPurchases().empty()) {
        out += ',';
        AppendName(out, "GrantedPurchases");
        out += '[';
        first = true;
        for (const auto& purchase : data.PlayerResources.GrantedPurchases()) {
            out += first ? "" : ",";
            first = false;
            AppendString(out, purchase);
        }
        out += ']';
    }
    out += '}';

    out += ',';
    AppendName(out, "PlayerInfo");
    out += '{';
    AppendName(out, "CurrentName");
    AppendOptionalString(out, data.PlayerInfo.CurrentName());
    out += ',';
    AppendName(out, "Avatar");
    out += std::to_string(data.PlayerInfo.Avatar());
    out += '}';

    out += ',';
    AppendName(out, "PlayerTutorial");
    out += '{';
    AppendName(out, "State");
    out += std::to_string(static_cast<std::int32_t>(data.PlayerTutorial.State()));
    out += "}}";
    return out;
}

bool PlayerDataSerializer::FromJson(std::string_view json, PlayerData& into, std::string& error) {
    try {
        ReadRecord(Json::parse(json), into);
        return true;
    } catch (const Json::exception& e) {
        error = e.what();
    } catch (const WrongType& e) {
        error = e.what();
    }
    return false;
}

} // namespace twinspot
