#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/AtomicFile.h"

#include "userdata/data/DailyRewardData.h"
#include "userdata/data/PlayerInfoData.h"
#include "userdata/data/PlayerProgressData.h"
#include "userdata/data/PlayerResourcesData.h"
#include "userdata/data/TutorialData.h"
#include "userdata/data/UsedPicturesData.h"

namespace twinspot {

// What reading "save.data" found.
struct PlayerDataLoad {
    enum class Status { Loaded, Missing, Unreadable, Corrupt };

    Status status = Status::Missing;
    // Why it failed: "No config" for a missing file, else the system or parser message.
    std::string error;

    bool Loaded() const { return status == Status::Loaded; }
};

// The player's persistent record. The sub-records are made with the root and never replaced: reading the
// file fills them in place. The container is injected (not saved) and handed to the sub-records by
// `Initialize`.
class PlayerData {
public:
    PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    void Inject(Container& container) { _container = &container; }
    // Injects the six sub-records, then initialises the used pictures and the resources.
    void Initialize();

    // Stamps Version with the running application's version and replaces the file atomically: on failure
    // the file keeps its previous contents.
    FileResult Save(const std::filesystem::path& file, const std::string& applicationVersion);
    // Fills this (new) record from the file; anything but Loaded leaves it to be dropped.
    PlayerDataLoad Load(const std::filesystem::path& file);

    // The application version at the last save; null in a new record.
    std::optional<std::string> Version;
    UsedPicturesData UsedPictures;
    DailyRewardData DailyReward;
    PlayerProgressData PlayerProgress;
    PlayerResourcesData PlayerResources;
    PlayerInfoData PlayerInfo;
    TutorialData PlayerTutorial;

private:
    Container* _container = nullptr;
};

} // namespace twinspot
