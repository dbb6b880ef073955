/*
 * Builds the shop for the main scene: a store, its analytics and the purchase manager that joins
 * them with the currencies and the profile. The application, currencies and profile must already
 * be bound; timers and script commands are optional.
 */
#include "startup/ShopInstaller.h"

#include "core/di/Container.h"
#include "core/timers/ITimersService.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/purchases/PurchaseManager.h"
#include "engine/app/Application.h"
#include "platform/store/TestStore.h"
#include "services/analytics/PurchaseAnalytics.h"
#include "startup/adapters/StoreScriptCommands.h"
#include "userdata/PlayerProfile.h"

namespace twinspot::ShopInstaller {

void InstallBindings(Container& container) {
    const auto application = container.Resolve<Application>();
    // May be null; the store and the purchase manager then both receive a null timer pointer.
    const auto timers = container.TryResolve<ITimersService>();
    const auto dataFolder = application->PersistentDataPath();
    auto store = std::make_shared<TestStore>(dataFolder, timers.get());
    container.BindInstance<TestStore, IStore>(store);
    // Script commands, when bound, share this same store instance.
    if (const auto commands = container.TryResolve<StoreScriptCommands>()) {
        commands->SetStore(store);
    }
    auto analytics = std::make_shared<PurchaseAnalytics>();
    container.BindInstance<PurchaseAnalytics, IPurchaseAnalytics>(analytics);
    auto purchases = std::make_shared<PurchaseManager>(PurchaseManager::Dependencies{
        *store, *container.Resolve<CurrencyManager>(), *container.Resolve<PlayerProfile>(), analytics.get(), timers.get(),
        dataFolder});
    container.BindInstance<PurchaseManager>(purchases);
    // Initialized last, when the store, the analytics and the manager itself can be resolved.
    purchases->Initialize();
}

} // namespace twinspot::ShopInstaller
