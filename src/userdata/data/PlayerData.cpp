#include "userdata/data/PlayerData.h"

#include "core/di/Container.h"
#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {

void PlayerData::Initialize() {
    if (_container != nullptr) {
        _container->Inject(UsedPictures);
        _container->Inject(DailyReward);
        _container->Inject(PlayerProgress);
        _container->Inject(PlayerResources);
        _container->Inject(PlayerInfo);
        _container->Inject(PlayerTutorial);
    }
    UsedPictures.Initialize();
    PlayerResources.Initialize();
}

FileResult PlayerData::Save(const std::filesystem::path& file, const std::string& applicationVersion) {
    Version = applicationVersion;
    return AtomicFile::Write(file, PlayerDataSerializer::ToJson(*this));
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
