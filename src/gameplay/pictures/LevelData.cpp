/*
 * Flattens the rounds into pointers into RoundsData, which stay valid only while the level and its
 * vectors are unchanged.
 */
#include "gameplay/pictures/LevelData.h"

namespace twinspot {

std::vector<const PictureData*> LevelData::GetAllPictures() const {
    std::vector<const PictureData*> all;
    for (const auto& round : RoundsData) {
        for (const auto& picture : round.Pictures) {
            all.push_back(&picture);
        }
    }
    return all;
}

} // namespace twinspot
