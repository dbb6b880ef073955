#pragma once

#include "core/di/Container.h"
#include "core/flow/GameLoopFuture.h"

#include <concepts>
#include <memory>

namespace twinspot {

// What the remote configuration offers this wait: whether its data has arrived.
template <class Config>
concept ReportsDataLoaded = requires(const Config& config) {
    { config.DataLoaded } -> std::convertible_to<bool>;
};

// Completes once the remote configuration reports its data loaded: checked when run, then on every
// scaled-time update. Core knows no configuration type: the game instantiates it with its controller,
// which the container provides. Pooled: take it with FuturePool::Take.
template <ReportsDataLoaded Config>
class WaitRemoteConfigInitializationFuture final : public GameLoopFuture {
public:
    void Inject(Container& container) {
        GameLoopFuture::Inject(container);
        _configController = container.Resolve<Config>();
    }
    void SetConfigController(const std::shared_ptr<Config>& configController) {
        _configController = configController;
    }

    void Update(float /*deltaTime*/) override { CompleteWhenLoaded(); }

protected:
    void OnRun() override {
        RegisterWithLoop();
        CompleteWhenLoaded();
    }
    void OnComplete() override { UnregisterFromLoop(); }

private:
    void CompleteWhenLoaded() {
        const auto config = _configController.lock();
        if (config && config->DataLoaded) {
            Complete();
        }
    }

    std::weak_ptr<Config> _configController;
};

} // namespace twinspot
