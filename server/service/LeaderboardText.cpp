/*
 * Writes a leaderboard reply as JSON by appending to one string instead of building a tree for the
 * whole result. Only profiles and strings that need escaping go through the JSON library. Unset
 * optional fields are left out, and keys stand in alphabetical order, as nlohmann::json orders
 * them by default.
 */
#include "service/LeaderboardText.h"

#include <algorithm>

namespace twinspot::server {

namespace {

std::string Json(const nlohmann::json& value) {
    // Invalid UTF-8 is replaced instead of making dump throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Plain ASCII without quotes, backslashes or control characters is written as it is; anything else goes through
// the JSON library's escaping.
void AppendString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes are negative; the cast puts them above 0x7f.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += Json(text);
    }
}

} // namespace

std::string LeaderboardText(const protocol::GetLeaderboardResult& result) {
    std::string out;
    // An estimate, not a limit: ten rows reserve 64 + 960 = 1024 bytes.
    out.reserve(64 + result.Leaderboard.size() * 96);
    out += R"({"Leaderboard":[)";
    for (std::size_t i = 0; i < result.Leaderboard.size(); ++i) {
        const auto& entry = result.Leaderboard[i];
        out += i == 0 ? "{" : ",{";
        if (entry.DisplayName) {
            out += R"("DisplayName":)";
            AppendString(out, *entry.DisplayName);
            out += ',';
        }
        out += R"("PlayFabId":)";
        AppendString(out, entry.PlayFabId);
        out += R"(,"Position":)";
        out += std::to_string(entry.Position);
        if (entry.Profile) {
            out += R"(,"Profile":)";
            out += Json(*entry.Profile);
        }
        out += R"(,"StatValue":)";
        out += std::to_string(entry.StatValue);
        out += '}';
    }
    out += ']';
    if (result.NextReset) {
        out += R"(,"NextReset":)";
        AppendString(out, *result.NextReset);
    }
    out += R"(,"Version":)";
    out += std::to_string(result.Version);
    out += '}';
    return out;
}

} // namespace twinspot::server
