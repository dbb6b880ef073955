/*
 * Creates the test ad adapter and the Advertisement facade on top of it and binds both in the
 * container.
 */
#include "startup/AdvertisingInstaller.h"

#include <memory>

#include "core/di/Container.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/consent/IConsentService.h"
#include "platform/reachability/IReachability.h"
#include "services/ads/Advertisement.h"

namespace twinspot {

void InstallAdvertising(Container& container, TestAdFill fill) {
    auto adapter = std::make_shared<TestAdAdapter>(fill);
    container.BindInstance<TestAdAdapter, AdAdapter>(adapter);
    // The optional services are looked up once, here, so the consent service has to be bound
    // before this call for the facade to receive it.
    auto advertisement = std::make_shared<Advertisement>(Advertisement::Dependencies{
        *adapter, *container.Resolve<PlayerPrefs>(), container.TryResolve<IReachability>().get(),
        container.TryResolve<IConsentService>().get()});
    advertisement->Initialize();
    container.BindInstance<Advertisement>(advertisement);
}

} // namespace twinspot
