#pragma once

#include <cstdint>
#include <string>

namespace twinspot {

// One competitor of the tournament cohort.
struct LeaderboardPlayer {
    std::string DisplayName;
    std::string Id;
    std::int32_t Score = 0;
    bool IsFriend = false;
    bool IsMe = false;
    // The competitor's Facebook user id when his account is linked to Facebook, else empty.
    std::string Facebook;

    // "{Id}: {DisplayName}, Score: {Score}"
    std::string ToString() const { return Id + ": " + DisplayName + ", Score: " + std::to_string(Score); }
};

} // namespace twinspot
