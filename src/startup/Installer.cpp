#include "startup/Installer.h"

#include <memory>

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/futures/FuturePool.h"
#include "core/signals/SignalBus.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "services/backend/SaveProfileSignal.h"

namespace twinspot {

Container* Installer::DiContainer = nullptr;

void Installer::InstallBindings(Container& container) {
    DiContainer = &container;
    FuturePool::SetContainer(&container);

    container.BindSingle<GameplayManager>();
    container.BindTransient<Fsm>([](Container& c) { return std::make_shared<Fsm>(c); });

    Container* parent = container.Parent();
    const auto applicationBus = parent != nullptr ? parent->TryResolve<SignalBus>() : nullptr;
    auto bus = std::make_shared<SignalBus>(applicationBus.get());
    DeclareGameplaySignals(*bus);
    bus->Declare<SaveProfileSignal>();
    container.BindInstance<SignalBus>(bus);
}

void Installer::Uninstall(Container& container) {
    if (DiContainer != &container) {
        return;
    }
    DiContainer = nullptr;
    FuturePool::SetContainer(container.Parent());
}

} // namespace twinspot
