#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include "engine/io/AtomicFile.h"

#include "userdata/data/DailyRewardData.h"
#include "userdata/data/PendingScoresData.h"
#include "userdata/data/PlayerInfoData.h"
#include "userdata/data/PlayerProgressData.h"
#include "userdata/data/PlayerResourcesData.h"
#include "userdata/data/TutorialData.h"
#include "userdata/data/UsedPicturesData.h"

namespace twinspot {

class ICurrencyRegistry;
class SignalBus;

// Writes a whole file; AtomicFile::Write unless a test counts or fails the writes.
using FileWriter = std::function<FileResult(const std::filesystem::path&, std::string_view)>;

// What a wired record reports to: the dirty mark of its owner, the bus for the used pictures' signals and
// the currency registry that reads its balances from the record. Each may be empty.
struct RecordWiring {
    RecordPart::DirtyCallback markDirty;
    SignalBus* bus = nullptr;
    ICurrencyRegistry* currencies = nullptr;
};

// What reading "save.data" found.
struct PlayerDataLoad {
    enum class Status {
        Loaded,
        Missing,
        Unreadable,
        Corrupt,
        TooLarge
    };

    Status status = Status::Missing;
    // Why it failed: "No config" for a missing file, else the system or parser message.
    std::string error;
    // A record that was read although members of it were damaged: what was wrong with each (those
    // members keep their defaults), and the file's bytes, to be kept aside.
    std::vector<std::string> problems;
    std::string damagedBytes;

    bool Loaded() const { return status == Status::Loaded; }
};

// The player's persistent record. The sub-records are made with the root and never replaced: loading takes
// over the contents of a record read from the file. The wiring is kept (not saved) and handed to the
// sub-records by `Initialize`.
class PlayerData {
public:
    PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    void Connect(RecordWiring wiring) { _wiring = std::move(wiring); }
    // Wires the sub-records, then initialises the used pictures and the resources.
    void Initialize();
    // Takes over every saved member of `read` (a record filled from the file, or a new one); the
    // sub-records stay the same objects and are unwired until the next `Initialize`.
    void ReplaceContents(PlayerData& read);

    // Stamps Version with the running application's version and replaces the file atomically: on failure
    // the file keeps its previous contents.
    FileResult Save(const std::filesystem::path& file, const std::string& applicationVersion,
                    const FileWriter& write = &AtomicFile::Write);
    // Fills this (new, unwired) record from the file; anything but Loaded leaves it to be dropped. A file
    // larger than maxBytes is not read.
    PlayerDataLoad Load(const std::filesystem::path& file, std::uintmax_t maxBytes = MAX_FILE_BYTES);

    // No player record comes near this; a larger file is damage and would cost seconds and memory to read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    // The application version at the last save; null in a new record.
    std::optional<std::string> Version;
    UsedPicturesData UsedPictures;
    DailyRewardData DailyReward;
    PlayerProgressData PlayerProgress;
    PlayerResourcesData PlayerResources;
    PlayerInfoData PlayerInfo;
    TutorialData PlayerTutorial;
    PendingScoresData PendingScores;

private:
    RecordWiring _wiring;
};

} // namespace twinspot
