/*
 * Keeps nothing in memory between the two reports: the start time and the counters lie in the
 * preference store, so a finish can be worked out without any object left from the start.
 */
#include "gameplay/states/LevelReports.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "configs/ConfigRecords.h"
#include "core/time/IClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/match/GameplayResult.h"
#include "gameplay/match/ILevelAnalytics.h"

namespace twinspot {

void LevelReports::SendLevelStart(ILevelAnalytics* analytics, PlayerPrefs& prefs, const IClock& clock,
                                  const LevelBalanceLibrary& levels, std::int32_t levelNumber) {
    const std::int32_t levelCount = prefs.GetInt(LEVEL_COUNT_KEY, 1);
    prefs.SetFloat(LEVEL_TIME_KEY, static_cast<float>(clock.RealTime()));
    if (analytics) {
        analytics->LevelStarted({levelNumber, levelCount, levels.GetLoopNumber(levelNumber)});
    }
    // Stored one higher than the level, so level 0 is kept as 1.
    prefs.SetInt(CURRENT_LEVEL_KEY, levelNumber + 1);
    prefs.SetInt(LEVEL_COUNT_KEY, levelCount + 1);
}

void LevelReports::SendFinishLevel(ILevelAnalytics* analytics, PlayerPrefs& prefs, const LevelBalanceLibrary& levels,
                                   const GameplayResult& result, bool gameClosed, double finishTime) {
    // The order decides: a closed game is reported as such even if the result is completed or
    // left.
    const std::string outcome = gameClosed           ? "game_closed"
                                : result.IsCompleted ? "win"
                                : result.Leave       ? "leave"
                                                     : "lose";
    // Whole seconds, rounded down: a start at 30.5 and a finish at 95.7 give 65. A finish time
    // below the stored start gives a negative value, which is sent as 0.
    const double elapsed = std::floor(finishTime - static_cast<double>(prefs.GetFloat(LEVEL_TIME_KEY)));
    if (analytics) {
        analytics->LevelFinished(
            {result.LevelNum, prefs.GetInt(LEVEL_COUNT_KEY, 1), levels.GetLoopNumber(result.LevelNum)}, outcome,
            result.GetProgress(), static_cast<std::int64_t>(std::max(0.0, elapsed)));
    }
    prefs.DeleteKey(CURRENT_LEVEL_KEY);
    prefs.DeleteKey(CURRENT_LEVEL_TIME_KEY);
}

} // namespace twinspot
