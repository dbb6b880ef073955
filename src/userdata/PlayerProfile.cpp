#include "userdata/PlayerProfile.h"

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/flow/WaitFramesFuture.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "core/loop/ICoroutineService.h"
#include "core/signals/SignalBus.h"
#include "core/types/TypeName.h"
#include "userdata/data/ICurrencyRegistry.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"

namespace twinspot {
namespace {

const std::string& Name() { return ShortTypeName<PlayerProfile>(); }

} // namespace

PlayerProfile::PlayerProfile(PlayerProfileSettings settings)
    : _settings(std::move(settings)), _data(std::make_unique<PlayerData>()) {}

PlayerProfile::~PlayerProfile() {
    Dispose();
}

void PlayerProfile::Inject(Container& container) {
    _remoteConfig = container.TryResolve<RemoteConfigController>().get();
    _coroutineService = container.TryResolve<ICoroutineService>().get();
    _currencyRegistry = container.TryResolve<ICurrencyRegistry>().get();
}

void PlayerProfile::Initialize(Container& diContainer, SignalBus& signalBus) {
    _diContainer = &diContainer;
    _signalBus = &signalBus;
    _signalBus->Subscribe<PlayerProfileDirtySignal>(this, &PlayerProfile::OnPlayerProfileDirty).Release();
}

void PlayerProfile::Load() {
    auto data = std::make_unique<PlayerData>();
    const auto path = SaveFilePath();
    const PlayerDataLoad result = data->Load(path);
    _replaced.push_back(std::move(_data));
    if (result.Loaded()) {
        _data = std::move(data);
        if (_data->Version != _settings.applicationVersion) {
            Migrate();
        }
        Wire();
        return;
    }
    if (result.status != PlayerDataLoad::Status::Missing) {
        // Keep what could not be read instead of overwriting it with the next save.
        Log::Warning(Name(), std::string(SaveFileName) + " cannot be read (" + result.error + "); it is kept as " +
                                 SaveFileName + CORRUPT_SUFFIX + " and a fresh record starts");
        if (const FileResult moved = AtomicFile::MoveAside(path, CORRUPT_SUFFIX); !moved) {
            Log::Error(Name(), moved.error);
        }
    }
    _data = std::make_unique<PlayerData>();
    Wire();
    StartProfileRoutine();
}

void PlayerProfile::Save() {
    if (const FileResult result = _data->Save(SaveFilePath(), _settings.applicationVersion); !result) {
        Log::Error(Name(), std::string("Could not save ") + SaveFileName + ": " + result.error);
    }
}

void PlayerProfile::Reset() {
    _replaced.push_back(std::move(_data));
    _data = std::make_unique<PlayerData>();
    Wire();
    StartProfileRoutine();
}

void PlayerProfile::Migrate() {
    _data->PlayerTutorial.SetState(TutorialState::Finish);
}

void PlayerProfile::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _startProfile.Stop();
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<PlayerProfileDirtySignal>(this, &PlayerProfile::OnPlayerProfileDirty);
    }
    DisposableObject::Dispose();
}

void PlayerProfile::OnPlayerProfileDirty(const PlayerProfileDirtySignal&) {
    Save();
}

void PlayerProfile::Wire() {
    if (_diContainer != nullptr) {
        _diContainer->Inject(*_data);
    }
    _data->Initialize();
}

void PlayerProfile::StartProfileRoutine() {
    _startProfile.Stop();
    if (_coroutineService == nullptr || _remoteConfig == nullptr) {
        Log::Error(Name(), "the start profile cannot be applied: no routine runner or remote configuration");
        return;
    }
    _startProfile = _coroutineService->StartCoroutine(ApplyStartProfile());
}

Routine PlayerProfile::ApplyStartProfile() {
    while (!_remoteConfig->DataLoaded) {
        co_yield FuturePool::Take<WaitFramesFuture>()->Initialize(1.0f).Run();
    }
    for (const auto& resource : _remoteConfig->StartProfile.Resources) {
        if (_currencyRegistry != nullptr) {
            _currencyRegistry->SetAmount(resource.Type, resource.Value);
        }
    }
}

} // namespace twinspot
