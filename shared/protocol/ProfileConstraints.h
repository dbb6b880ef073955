#pragma once

#include <nlohmann/json.hpp>

namespace twinspot::protocol {

// Which parts of a player profile a leaderboard, profile or friends call returns; a missing flag is false.
struct ProfileConstraints {
    bool ShowDisplayName = false;
    bool ShowStatistics = false;
    bool ShowLinkedAccounts = false;

    bool Any() const { return ShowDisplayName || ShowStatistics || ShowLinkedAccounts; }
};

inline void to_json(nlohmann::json& out, const ProfileConstraints& value) {
    out = {{"ShowDisplayName", value.ShowDisplayName},
           {"ShowStatistics", value.ShowStatistics},
           {"ShowLinkedAccounts", value.ShowLinkedAccounts}};
}

inline void from_json(const nlohmann::json& in, ProfileConstraints& value) {
    const auto flag = [&in](const char* name) {
        const auto found = in.find(name);
        return found != in.end() && found->is_boolean() && found->get<bool>();
    };
    value.ShowDisplayName = flag("ShowDisplayName");
    value.ShowStatistics = flag("ShowStatistics");
    value.ShowLinkedAccounts = flag("ShowLinkedAccounts");
}

} // namespace twinspot::protocol
