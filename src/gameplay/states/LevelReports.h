#pragma once

#include <cstdint>

namespace twinspot {

class GameplayResult;
class IClock;
class ILevelAnalytics;
class PlayerPrefs;
struct LevelBalanceLibrary;

// The analytics reports of a level's start and finish, with the counters they keep in the preference
// store ("level_count", "level_time", "current_level", "current_level_time").
class LevelReports {
public:
    static constexpr const char* LEVEL_COUNT_KEY = "level_count";
    static constexpr const char* LEVEL_TIME_KEY = "level_time";
    static constexpr const char* CURRENT_LEVEL_KEY = "current_level";
    static constexpr const char* CURRENT_LEVEL_TIME_KEY = "current_level_time";

    // analytics: where the reports go; without it only the counters move.
    // "level_start", then the buffer is sent; the level counts as running from now on.
    static void SendLevelStart(ILevelAnalytics* analytics, PlayerPrefs& prefs, const IClock& clock,
                               const LevelBalanceLibrary& levels, std::int32_t levelNumber);
    // "level_finish" ("game_closed", "win", "leave" or "lose"), then the buffer is sent and the level no
    // longer counts as running. finishTime: real seconds since start-up.
    static void SendFinishLevel(ILevelAnalytics* analytics, PlayerPrefs& prefs, const LevelBalanceLibrary& levels,
                                const GameplayResult& result, bool gameClosed, double finishTime);
};

} // namespace twinspot
