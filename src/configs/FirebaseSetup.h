#pragma once

#include "configs/GameConfigWrapper.h"
#include "configs/RemoteConfigController.h"
#include "core/lifetime/AliveGuard.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

// The scene object that loads the configuration: when it is created (Awake) it fetches and activates
// the remote configuration, parses the eleven keys in their fixed order and stores the records in the
// controller; a key that fails to parse stops the sequence there. Replies that arrive after the object
// is destroyed are dropped. The service and the controller must outlive it.
class FirebaseSetup final : public ComponentOf<FirebaseSetup> {
public:
    FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller);

protected:
    void Awake() override;

private:
    void OnDependencies(DependencyStatus status);
    void OnFetched(TaskOutcome outcome);
    void OnActivated();
    void StoreRecords();

    IRemoteConfigService& _service;
    RemoteConfigController& _controller;
    Fresh<AliveGuard> _guard;
};

} // namespace twinspot
