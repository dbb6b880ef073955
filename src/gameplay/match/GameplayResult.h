#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/match/PictureResult.h"

namespace twinspot {

// What a match hands out at its end: the pictures of the round in which it ended.
class GameplayResult {
public:
    GameplayResult() = default;
    GameplayResult(bool isCompleted, std::int32_t levelNum, std::vector<PictureResult> pictureResults)
        : PictureResults(std::move(pictureResults)), IsCompleted(isCompleted),
          PicturesCount(static_cast<std::int32_t>(PictureResults.size())), LevelNum(levelNum) {}

    std::vector<PictureResult> PictureResults;
    bool IsCompleted = false;
    std::int32_t PicturesCount = 0;
    std::int32_t LevelNum = 0;
    // The player gave the match up.
    bool Leave = false;

    std::int32_t TotalStarsCollected() const {
        std::int32_t total = 0;
        for (const auto& result : PictureResults) {
            total += result.StarsCollected;
        }
        return total;
    }

    // Completed picture results over all picture results; 0 when there are none.
    float GetProgress() const {
        if (PictureResults.empty()) {
            return 0.0f;
        }
        std::int32_t completed = 0;
        for (const auto& result : PictureResults) {
            completed += result.IsCompleted() ? 1 : 0;
        }
        return static_cast<float>(completed) / static_cast<float>(PictureResults.size());
    }
};

} // namespace twinspot
