#pragma once

#include "configs/GameConfigWrapper.h"
#include "configs/RemoteConfigController.h"
#include "core/lifetime/AliveGuard.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

class IClock;

// The scene object that loads the configuration: when it is created (Awake) it fetches and activates
// the remote configuration, parses the eleven keys in their fixed order and stores the records in the
// controller. A key whose served value fails to parse takes the value packaged with the game instead
// (logged); a key that fails with that too stops the sequence there. Replies that arrive after the object
// is destroyed are dropped. The service and the controller must outlive it.
//
// Given the packaged configuration and a clock, it does not leave the game waiting: when the remote
// records are not stored REMOTE_WAIT_SECONDS (real time) after creation, or cannot be read, the packaged
// records are stored instead, logged once; remote values that come later are not used.
class FirebaseSetup final : public ComponentOf<FirebaseSetup> {
public:
    static constexpr double REMOTE_WAIT_SECONDS = 10.0;

    struct Fallback {
        IRemoteConfigService* packaged = nullptr;
        const IClock* clock = nullptr;
    };

    FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller);
    FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller, Fallback fallback);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnDependencies(DependencyStatus status);
    void OnFetched(TaskOutcome outcome);
    void OnActivated();
    bool StoreRecords(const IRemoteConfigService& source);
    bool ParsePackaged(GameConfigWrapper& parsed, bool (GameConfigWrapper::*parse)(std::string_view), const char* key);
    IRemoteConfigService& ActivePackaged();
    void UsePackaged(const std::string& reason);

    IRemoteConfigService& _service;
    RemoteConfigController& _controller;
    Fallback _fallback;
    Fresh<double> _startTime;
    Fresh<bool> _usedPackaged;
    Fresh<bool> _packagedActive;
    Fresh<AliveGuard> _guard;
};

} // namespace twinspot
