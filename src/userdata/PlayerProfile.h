#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime/DisposableObject.h"
#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"
#include "userdata/data/PlayerData.h"

namespace twinspot {

class Container;
class ICoroutineService;
class ICurrencyRegistry;
class RemoteConfigController;
class SignalBus;
struct PlayerProfileDirtySignal;

// Where the record lives and which application version writes it.
struct PlayerProfileSettings {
    std::filesystem::path dataFolder;
    std::string applicationVersion;
};

// Owns the player's record and its file "save.data" in the data folder. Every dirty signal rewrites
// the whole file at once (atomically: a failed write is logged and leaves both the record in memory and
// the file on disk as they were). A file that cannot be read is kept as "save.data.corrupt" and the
// player starts with a fresh record, which the start-profile routine fills once the configuration is in.
class PlayerProfile : public DisposableObject {
public:
    static constexpr const char* SaveFileName = "save.data";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    explicit PlayerProfile(PlayerProfileSettings settings);
    ~PlayerProfile() override;

    // Takes the remote configuration, the routine runner and the currency registry (each optional).
    void Inject(Container& container);
    // Keeps both and subscribes to the dirty signal.
    void Initialize(Container& diContainer, SignalBus& signalBus);

    void Load();
    void Save();
    // A new record, wired, filled by the start-profile routine.
    void Reset();
    // The step of Load for a file of another version: the tutorial counts as finished.
    void Migrate();
    // Once: stops the start-profile routine and unsubscribes.
    void Dispose() override;

    PlayerData& Data() { return *_data; }
    const PlayerData& Data() const { return *_data; }
    std::filesystem::path SaveFilePath() const { return _settings.dataFolder / SaveFileName; }
    // Whether the start-profile routine is waiting for the configuration.
    bool IsStartProfilePending() const { return _startProfile.IsRunning(); }

private:
    void OnPlayerProfileDirty(const PlayerProfileDirtySignal& signal);
    // Injects and initialises the current record.
    void Wire();
    void StartProfileRoutine();
    Routine ApplyStartProfile();

    PlayerProfileSettings _settings;
    std::unique_ptr<PlayerData> _data;
    // Records replaced by Load or Reset stay alive with the profile: sub-records cached elsewhere remain
    // valid (they belong to the old record, as before).
    std::vector<std::unique_ptr<PlayerData>> _replaced;
    Container* _diContainer = nullptr;
    SignalBus* _signalBus = nullptr;
    const RemoteConfigController* _remoteConfig = nullptr;
    ICoroutineService* _coroutineService = nullptr;
    ICurrencyRegistry* _currencyRegistry = nullptr;
    CoroutineHandle _startProfile;
};

} // namespace twinspot
