#pragma once

#include <cstdint>
#include <string>

namespace twinspot {

// The counters that a level's start and finish reports carry.
struct LevelReport {
    std::int32_t levelNumber = 0;
    std::int64_t levelCount = 0;
    std::int64_t levelLoop = 0;
};

// Where the match hands the reports of a level's start and finish (implemented by the analytics).
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;

    // The level starts; the buffered reports are sent after it.
    virtual void LevelStarted(const LevelReport& level) = 0;
    // The level ends with result "game_closed", "win", "leave" or "lose"; progress: completed pictures of
    // the last round over its pictures; time: whole seconds, at least 0. The buffer is sent after it.
    virtual void LevelFinished(const LevelReport& level, const std::string& result, float progress,
                               std::int64_t time) = 0;
};

} // namespace twinspot
