/*
 * Shared data for tests of the saved record: one fully filled record and helpers that read files
 * as raw bytes. A test can serialise the filled record and compare the text with what Golden
 * returns, so a value changed here has to change in the golden file too.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "userdata/data/PlayerData.h"

namespace twinspot::testing {

// A record with every saved field away from its default; matches golden/full_record.save.data.
inline void FillEveryField(PlayerData& data) {
    data.Version = "1.0.0";
    data.UsedPictures.Add("Diff_1", 5, DateTime::UtcFromCivil(2026, 12, 20, 10, 15, 30) + Ticks(2'500'000));
    data.UsedPictures.Add("Diff_27", 7, DateTime::UtcFromCivil(2026, 12, 21, 23, 59, 59) + Ticks(9'999'999));
    data.DailyReward.Set(3, DateTime::UtcFromCivil(2026, 12, 22, 9).ToBinary());
    data.PlayerProgress.SetCurrentAttempt(2);
    data.PlayerProgress.SetLastEpisodeId(1);
    data.PlayerProgress.SetLastLevelId(14);
    data.PlayerResources.SaveResourceValue("Soft", 250.0f);
    data.PlayerResources.SaveResourceValue("Energy", 7.0f);
    data.PlayerResources.SaveResourceValue("Rating", 1234.5f);
    // Unlike 250, 7 and 1234.5, 0.1 has no exact binary form, so its saved text depends on how
    // floats are printed.
    data.PlayerResources.SaveResourceValue("Aim", 0.1f);
    data.PlayerResources.SetLastEnergyRefillTimestamp(DateTime::UtcFromCivil(2026, 12, 23, 1, 6, 39) +
                                                      Ticks(1'234'567));
    data.PlayerResources.SetInfinityEnergyStartTimestamp(DateTime::UtcFromCivil(2026, 12, 22, 18));
    // The quotes need escaping in JSON, and the bytes CE A9 are one UTF-8 letter.
    data.PlayerInfo.SetCurrentName("Ana \"Ace\" \xCE\xA9mega");
    data.PlayerInfo.SetAvatar(4);
    data.PlayerTutorial.SetState(TutorialState::MetaNextLevel);
}

// Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string,
// not an error.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline std::string Golden(const char* name) {
    return ReadText(std::filesystem::path(TWINSPOT_USERDATA_GOLDEN_DIR) / name);
}

} // namespace twinspot::testing
