#pragma once

// A data folder for runs that are about something other than the tutorial: a player record that has the
// start balances of a first start and the tutorial finished, so that the loading screen shows its play
// button and the map comes first, as for a returning player.
#include <filesystem>

#include "Process.h"

namespace twinspot::test {

inline constexpr const char* FINISHED_TUTORIAL_SAVE =
    R"({"UsedPictures":{"_usedPicturesList":[]},"DailyReward":{"CurrentDayInRow":0,"LastTimeReward":0},)"
    R"("PlayerProgress":{"CurrentAttempt":0,"LastEpisodeId":0,"LastLevelId":-1},)"
    R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":300.0},{"Type":"Aim","Value":3.0},)"
    R"({"Type":"Compass","Value":3.0},{"Type":"Zoom","Value":3.0}],)"
    R"("LastEnergyRefillTimestamp":"0001-01-01T00:00:00","InfinityEnergyStartTimestamp":"0001-01-01T00:00:00"},)"
    R"("PlayerInfo":{"CurrentName":null,"Avatar":0},"PlayerTutorial":{"State":7}})";

// Writes that record unless the folder holds one already (a later run of the same test goes on from it).
inline void PrepareFinishedTutorial(const std::filesystem::path& data) {
    if (!std::filesystem::exists(data / "save.data")) {
        std::filesystem::create_directories(data);
        WriteText(data / "save.data", FINISHED_TUTORIAL_SAVE);
    }
}

} // namespace twinspot::test
