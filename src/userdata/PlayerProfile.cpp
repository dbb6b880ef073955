/*
 * Keeps one player record in memory and in step with its file. Load and Reset put new contents
 * into the same PlayerData and call Wire, after which a change in a sub-record comes back through
 * MarkDirty and waits for SaveIfDirty to write it. Inject has to run before Initialize, which
 * subscribes to the application found there, and Initialize before Load, so that the record is
 * wired with the bus. Without a readable file the record starts fresh, and a routine sets the
 * start balances once they are known.
 */
#include "userdata/PlayerProfile.h"

#include "core/di/Container.h"
#include "core/flow/WaitFramesFuture.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "core/loop/ICoroutineService.h"
#include "core/signals/SignalBus.h"
#include "core/types/TypeName.h"
#include "engine/app/Application.h"
#include "userdata/IStartProfileSource.h"
#include "userdata/data/ICurrencyRegistry.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"

namespace twinspot {
namespace {

const std::string& Name() { return ShortTypeName<PlayerProfile>(); }

} // namespace

PlayerProfile::PlayerProfile(PlayerProfileSettings settings)
    : _settings(std::move(settings)), _data(std::make_unique<PlayerData>()) {}

// Harmless after an explicit Dispose, which returns at once the second time.
PlayerProfile::~PlayerProfile() {
    Dispose();
}

// Only raw pointers are kept, so the profile does not keep these services alive; each use checks
// for null or follows such a check.
void PlayerProfile::Inject(Container& container) {
    _remoteConfig = container.TryResolve<IStartProfileSource>().get();
    _coroutineService = container.TryResolve<ICoroutineService>().get();
    _currencyRegistry = container.TryResolve<ICurrencyRegistry>().get();
    _application = container.TryResolve<Application>().get();
}

void PlayerProfile::Initialize(Container&, SignalBus& signalBus) {
    _signalBus = &signalBus;
    if (_application != nullptr) {
        _onPause = _application->OnPause().Add([this] { SaveIfDirty(); });
        _onQuit = _application->OnQuit().Add([this] { SaveIfDirty(); });
    }
}

void PlayerProfile::Load() {
    // Changes not written yet belong to the file that is about to be read.
    SaveIfDirty();
    // Read into a separate record, so a failed read leaves the live one untouched.
    PlayerData read;
    const auto path = SaveFilePath();
    const PlayerDataLoad result = read.Load(path);
    if (result.Loaded()) {
        // The copy is made before anything can save over the damaged file.
        if (!result.problems.empty()) {
            KeepDamagedCopy(result);
        }
        _data->ReplaceContents(read);
        // A record without a version also differs and is migrated. The file keeps its old version
        // until the next save, so the step may run again and must be repeatable.
        if (_data->Version != _settings.applicationVersion) {
            Migrate();
        }
        Wire();
        return;
    }
    if (result.status != PlayerDataLoad::Status::Missing) {
        // Keep what could not be read instead of overwriting it with the next save; an earlier damaged
        // file keeps its own name.
        std::filesystem::path keptAs;
        if (const FileResult moved = AtomicFile::KeepAside(path, CORRUPT_SUFFIX, &keptAs); !moved) {
            Log::Error(Name(), std::string(SaveFileName) + " cannot be read (" + result.error +
                                   ") nor kept aside (" + moved.error + "); a fresh record starts");
        } else {
            Log::Error(Name(), std::string(SaveFileName) + " cannot be read (" + result.error + "); it is kept as " +
                                   keptAs.filename().string() + " and a fresh record starts");
        }
    }
    PlayerData fresh;
    _data->ReplaceContents(fresh);
    Wire();
    // Comes after Wire, so the registry is linked to this record before the balances are set.
    StartProfileRoutine();
}

void PlayerProfile::KeepDamagedCopy(const PlayerDataLoad& result) {
    for (const auto& problem : result.problems) {
        Log::Warning(Name(), std::string(SaveFileName) + ": " + problem + "; its default is used");
    }
    std::filesystem::path keptAs;
    if (const FileResult kept = AtomicFile::KeepCopy(SaveFilePath(), result.damagedBytes, CORRUPT_SUFFIX, &keptAs);
        !kept) {
        Log::Error(Name(), kept.error);
        return;
    }
    Log::Warning(Name(), std::string(SaveFileName) + " was damaged; the file as it was is kept as " +
                             keptAs.filename().string());
}

bool PlayerProfile::Save() {
    // A failed write is not retried every frame: the next change writes everything again.
    _dirty = false;
    if (const FileResult result = _data->Save(SaveFilePath(), _settings.applicationVersion, _settings.writeFile);
        !result) {
        Log::Error(Name(), std::string("Could not save ") + SaveFileName + ": " + result.error);
        return false;
    }
    // The dirty mark was cleared before this call, so a change made by a listener stays marked for
    // the next write.
    _saved.Invoke();
    return true;
}

void PlayerProfile::SaveIfDirty() {
    if (_dirty) {
        Save();
    }
}

void PlayerProfile::Reset() {
    // In place, as Load does: services that hold a sub-record keep holding the live one.
    PlayerData fresh;
    _data->ReplaceContents(fresh);
    Wire();
    // Replacing the contents goes through no setter that reports a change, so the mark is set by
    // hand.
    MarkDirty();
    _recordReset.Invoke();
    StartProfileRoutine();
}

void PlayerProfile::Migrate() {
    _data->PlayerTutorial.SetState(TutorialState::Finish);
}

void PlayerProfile::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // The routine and both handlers use this object, so they are ended before its members go.
    _startProfile.Stop();
    _onPause.Disconnect();
    _onQuit.Disconnect();
    SaveIfDirty();
    DisposableObject::Dispose();
}

void PlayerProfile::MarkDirty() {
    _dirty = true;
    if (_signalBus != nullptr) {
        _signalBus->Fire(PlayerProfileDirtySignal{});
    }
}

// Needed after every ReplaceContents. Connect comes first because Initialize hands out the wiring
// stored there.
void PlayerProfile::Wire() {
    _data->Connect(RecordWiring{RecordPart::DirtyCallback::Bind(this, &PlayerProfile::MarkDirty), _signalBus,
                                _currencyRegistry});
    _data->Initialize();
}

void PlayerProfile::StartProfileRoutine() {
    // Ends a routine still waiting from an earlier Load or Reset, so two never run together.
    _startProfile.Stop();
    if (_coroutineService == nullptr || _remoteConfig == nullptr) {
        Log::Error(Name(), "the start profile cannot be applied: no routine runner or remote configuration");
        return;
    }
    _startProfile = _coroutineService->StartCoroutine(ApplyStartProfile());
}

Routine PlayerProfile::ApplyStartProfile() {
    while (!_remoteConfig->IsStartProfileLoaded()) {
        co_yield FuturePool::Take<WaitFramesFuture>()->Initialize(1.0f).Run();
    }
    for (const auto& balance : _remoteConfig->StartBalances()) {
        if (_currencyRegistry != nullptr) {
            // The result is ignored: an unregistered id is passed over and the remaining balances
            // are still set.
            _currencyRegistry->SetAmount(balance.currency, balance.amount);
        }
    }
}

} // namespace twinspot
