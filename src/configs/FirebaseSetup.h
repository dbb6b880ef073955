#pragma once

#include <memory>

#include "configs/GameConfigWrapper.h"
#include "configs/RemoteConfigController.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

// Fetches and activates the remote configuration at start-up, parses the eleven keys in their fixed
// order and stores the records in the controller; a key that fails to parse stops the sequence there.
class FirebaseSetup {
public:
    FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller);

    // Runs the start-up fetch; the steps continue in the service's completion callbacks.
    void Start();

private:
    void OnDependencies(DependencyStatus status);
    void OnFetched(TaskOutcome outcome);
    void OnActivated();
    void StoreRecords();

    IRemoteConfigService& _service;
    RemoteConfigController& _controller;
};

} // namespace twinspot
