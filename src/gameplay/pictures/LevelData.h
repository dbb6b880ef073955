#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// One round: pictures played in order, all with the same number of differences.
struct RoundData {
    std::vector<PictureData> Pictures;
    std::int32_t PointCount = 0;
};

// The layout of one match.
struct LevelData {
    std::vector<RoundData> RoundsData;

    // Every picture of every round, rounds in order and pictures in order within a round.
    std::vector<const PictureData*> GetAllPictures() const;
};

// The match state of one difference of the current picture.
struct PointData {
    bool status = false;
    std::int32_t countFind = 0;

    void Reset() {
        status = false;
        countFind = 0;
    }
};

} // namespace twinspot
