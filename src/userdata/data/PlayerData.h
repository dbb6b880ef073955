#pragma once

#include <optional>
#include <string>

#include "userdata/data/DailyRewardData.h"
#include "userdata/data/PlayerInfoData.h"
#include "userdata/data/PlayerProgressData.h"
#include "userdata/data/PlayerResourcesData.h"
#include "userdata/data/TutorialData.h"
#include "userdata/data/UsedPicturesData.h"

namespace twinspot {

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
