#pragma once

#include "configs/GameConfigWrapper.h"
#include "configs/RemoteConfigController.h"
#include "core/lifetime/AliveGuard.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "platform/remoteconfig/ConfigFolder.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

// The scene object that loads the configuration: when it is created (Awake) it fetches and activates
// the remote configuration, parses the eleven keys in their fixed order and stores the records in the
// controller. A key whose served value fails to parse takes the value packaged with the game instead
// (logged); a key that fails with that too stops the sequence there. Replies that arrive after the object
// is destroyed are dropped. The service and the controller must outlive it.
class FirebaseSetup final : public ComponentOf<FirebaseSetup> {
public:
    FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller,
                  ConfigValues packaged = {});

protected:
    void Awake() override;

private:
    void OnDependencies(DependencyStatus status);
    void OnFetched(TaskOutcome outcome);
    void OnActivated();
    void StoreRecords();

    IRemoteConfigService& _service;
    RemoteConfigController& _controller;
    ConfigValues _packaged;
    Fresh<AliveGuard> _guard;
};

} // namespace twinspot
