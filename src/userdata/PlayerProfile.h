#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"
#include "userdata/data/PlayerData.h"

namespace twinspot {

class Application;
class Container;
class ICoroutineService;
class ICurrencyRegistry;
class IStartProfileSource;
class SignalBus;

// Where the record lives, which application version writes it, and how the file is written (atomically;
// a test may count the writes).
struct PlayerProfileSettings {
    std::filesystem::path dataFolder;
    std::string applicationVersion;
    FileWriter writeFile = &AtomicFile::Write;
};

// Owns the player's record and its file "save.data" in the data folder. A change marks the record dirty
// (and raises the dirty signal); the whole file is written once for all the changes of a frame: at the end
// of the frame (`SaveIfDirty`, the last of the game's frame calls), when the application pauses or quits,
// and when the profile is disposed. So a reward and the progress that earns it, made in one frame, land in
// one write. Writes are atomic: a failed write is logged and leaves both the record in memory and the file
// on disk as they were. A file that cannot be read at all (not JSON, over 16 MB) is kept aside as
// "save.data.corrupt" (or ".corrupt.2", ... when an earlier one is kept) and the player starts with a fresh
// record, which the start-profile routine fills once the configuration is in. A file with damaged members
// is read: those members keep their defaults, each is logged, and a copy of the file is kept aside.
class PlayerProfile : public DisposableObject {
public:
    static constexpr const char* SaveFileName = "save.data";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    explicit PlayerProfile(PlayerProfileSettings settings);
    ~PlayerProfile() override;

    // Takes the remote configuration, the routine runner, the currency registry and the application (each
    // optional).
    void Inject(Container& container);
    // Keeps the bus (for the record's signals) and saves a dirty record when the application pauses or
    // quits. The record is wired by the profile itself: nothing is taken from the container.
    void Initialize(Container& diContainer, SignalBus& signalBus);

    // Fills the record in place from the file (its sub-records stay the same objects).
    void Load();
    // Writes the file now; false when the write failed (it was logged).
    bool Save();
    // Writes the file when something changed since the last write; otherwise writes nothing.
    void SaveIfDirty();
    bool IsDirty() const { return _dirty; }
    // Empties the record in place (its sub-records stay the same objects, so whoever holds one holds
    // the new contents), wires it, marks it dirty and tells RecordReset; the start-profile routine fills it.
    void Reset();
    // The step of Load for a file of another version: the tutorial counts as finished.
    void Migrate();
    // Once: stops the start-profile routine, stops listening to the application, saves a dirty record.
    void Dispose() override;

    // After every successful write of the file: what the record held then is on disk.
    Event<>::Sink Saved() { return _saved; }
    // After Reset: values read from the record before it (timestamps and the like) are stale.
    Event<>::Sink RecordReset() { return _recordReset; }

    PlayerData& Data() { return *_data; }
    const PlayerData& Data() const { return *_data; }
    std::filesystem::path SaveFilePath() const { return _settings.dataFolder / SaveFileName; }
    // Whether the start-profile routine is waiting for the configuration.
    bool IsStartProfilePending() const { return _startProfile.IsRunning(); }

private:
    void MarkDirty();
    void KeepDamagedCopy(const PlayerDataLoad& result);
    // Wires and initialises the current record.
    void Wire();
    void StartProfileRoutine();
    Routine ApplyStartProfile();

    PlayerProfileSettings _settings;
    std::unique_ptr<PlayerData> _data;
    SignalBus* _signalBus = nullptr;
    const IStartProfileSource* _remoteConfig = nullptr;
    ICoroutineService* _coroutineService = nullptr;
    ICurrencyRegistry* _currencyRegistry = nullptr;
    Application* _application = nullptr;
    Connection _onPause;
    Connection _onQuit;
    CoroutineHandle _startProfile;
    Event<> _saved;
    Event<> _recordReset;
    bool _dirty = false;
};

} // namespace twinspot
