/*
 * Moves the player's record between memory and its file, with PlayerDataSerializer turning it into
 * text and back. Load fills a temporary record, whose contents reach the live one through
 * ReplaceContents; Initialize must then hand the wiring out again.
 */
#include "userdata/data/PlayerData.h"

#include <initializer_list>
#include <utility>

#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {
namespace {

PlayerDataLoad Failed(PlayerDataLoad::Status status, std::string error) {
    PlayerDataLoad result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

} // namespace

void PlayerData::Initialize() {
    // A sub-record missing from this list would never mark the record dirty; a new one also needs
    // a line in ReplaceContents and in the serializer.
    for (RecordPart* part : std::initializer_list<RecordPart*>{&UsedPictures, &DailyReward, &PlayerProgress,
                                                               &PlayerResources, &PlayerInfo, &PlayerTutorial,
                                                               &PendingScores}) {
        part->SetDirtyCallback(_wiring.markDirty);
    }
    UsedPictures.SetSignalBus(_wiring.bus);
    PlayerResources.SetCurrencyRegistry(_wiring.currencies);
    // Runs only once the bus and the registry are set above.
    UsedPictures.Initialize();
    PlayerResources.Initialize();
}

// The wiring is not taken over, so the owner's connection survives. The record passed in is left
// moved-from, fit only to be dropped.
void PlayerData::ReplaceContents(PlayerData& read) {
    Version = std::move(read.Version);
    UsedPictures = std::move(read.UsedPictures);
    DailyReward = std::move(read.DailyReward);
    PlayerProgress = std::move(read.PlayerProgress);
    PlayerResources = std::move(read.PlayerResources);
    PlayerInfo = std::move(read.PlayerInfo);
    PlayerTutorial = std::move(read.PlayerTutorial);
    PendingScores = std::move(read.PendingScores);
}

FileResult PlayerData::Save(const std::filesystem::path& file, const std::string& applicationVersion,
                            const FileWriter& write) {
    // Stamped before the text is made, so that the file carries it; it stays in memory even when
    // the write fails.
    Version = applicationVersion;
    return write(file, PlayerDataSerializer::ToJson(*this));
}

PlayerDataLoad PlayerData::Load(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileContents contents = AtomicFile::Read(file, maxBytes);
    switch (contents.status) {
    case FileContents::Status::TooLarge:
        return Failed(PlayerDataLoad::Status::TooLarge, std::move(contents.error));
    case FileContents::Status::Missing:
        return Failed(PlayerDataLoad::Status::Missing, "No config");
    case FileContents::Status::Failed:
        return Failed(PlayerDataLoad::Status::Unreadable, std::move(contents.error));
    case FileContents::Status::Read:
        break;
    }
    std::string error;
    PlayerDataLoad result;
    if (!PlayerDataSerializer::FromJson(contents.bytes, *this, error, &result.problems)) {
        return Failed(PlayerDataLoad::Status::Corrupt, std::move(error));
    }
    result.status = PlayerDataLoad::Status::Loaded;
    // The bytes are moved out only after parsing, and an undamaged load carries none.
    if (!result.problems.empty()) {
        result.damagedBytes = std::move(contents.bytes);
    }
    return result;
}

} // namespace twinspot
