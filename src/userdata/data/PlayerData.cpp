#include "userdata/data/PlayerData.h"

#include <initializer_list>
#include <utility>

#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {

void PlayerData::Initialize() {
    for (RecordPart* part : std::initializer_list<RecordPart*>{&UsedPictures, &DailyReward, &PlayerProgress,
                                                               &PlayerResources, &PlayerInfo, &PlayerTutorial}) {
        part->SetDirtyCallback(_wiring.markDirty);
    }
    UsedPictures.SetSignalBus(_wiring.bus);
    PlayerResources.SetCurrencyRegistry(_wiring.currencies);
    UsedPictures.Initialize();
    PlayerResources.Initialize();
}

void PlayerData::ReplaceContents(PlayerData& read) {
    Version = std::move(read.Version);
    UsedPictures = std::move(read.UsedPictures);
    DailyReward = std::move(read.DailyReward);
    PlayerProgress = std::move(read.PlayerProgress);
    PlayerResources = std::move(read.PlayerResources);
    PlayerInfo = std::move(read.PlayerInfo);
    PlayerTutorial = std::move(read.PlayerTutorial);
}

FileResult PlayerData::Save(const std::filesystem::path& file, const std::string& applicationVersion,
                            const FileWriter& write) {
    Version = applicationVersion;
    return write(file, PlayerDataSerializer::ToJson(*this));
}

PlayerDataLoad PlayerData::Load(const std::filesystem::path& file) {
    FileContents contents = AtomicFile::Read(file);
    switch (contents.status) {
    case FileContents::Status::Missing:
        return {PlayerDataLoad::Status::Missing, "No config"};
    case FileContents::Status::Failed:
        return {PlayerDataLoad::Status::Unreadable, std::move(contents.error)};
    case FileContents::Status::Read:
        break;
    }
    std::string error;
    if (!PlayerDataSerializer::FromJson(contents.bytes, *this, error)) {
        return {PlayerDataLoad::Status::Corrupt, std::move(error)};
    }
    return {PlayerDataLoad::Status::Loaded, {}};
}

} // namespace twinspot
