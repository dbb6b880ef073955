/*
 * Wires the three social sign-ins to one shared progress sync. Bind registers factories, so the
 * objects and their dependencies are resolved later, when first asked for. Start then runs the
 * sync and the sign-ins and connects Facebook's link events to the player info. Both depend on the
 * identity provider binding: without it Bind registers nothing and Start does nothing.
 */
#include "startup/SignInInstaller.h"

#include <memory>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/BackendFacebookIdentity.h"
#include "services/backend/PlayFabFacebook.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayerInfoController.h"
#include "services/backend/ProgressSync.h"
#include "services/backend/SocialLogin.h"
#include "userdata/PlayerProfile.h"

namespace twinspot::SignInInstaller {

void Bind(Container& container) {
    // Checked by concrete type, which ProjectContextInstaller binds when the backend is not a
    // PlayFab title.
    if (!container.TryResolve<BackendFacebookIdentity>()) {
        return;
    }
    container.BindSingle<ProgressSync>([](Container& c) {
        return std::make_shared<ProgressSync>(*c.Resolve<PlayFabClient>(), *c.Resolve<PlayerProfile>(),
                                              *c.Resolve<SignalBus>(), c.Resolve<Application>()->MainThread());
    });
    container.BindSingle<PlayFabFacebook>([](Container& c) {
        // The currency lookup is dereferenced at once, so the soft currency must be registered
        // before this factory runs; the same holds for the two factories below.
        return std::make_shared<PlayFabFacebook>(PlayFabFacebook::Dependencies{
            *c.Resolve<PlayFabClient>(), *c.Resolve<BackendFacebookIdentity>(), *c.Resolve<PlayFabInfo>(),
            *c.Resolve<PlayerPrefs>(), *c.Resolve<CurrencyManager>()->GetCurrency(CurrencyConstants::SOFT),
            *c.Resolve<ProgressSync>()});
    });
    // Google and Apple sign in through the same identity provider and keep the progress in step the same way.
    container.BindSingle<GoogleLogin>([](Container& c) {
        return std::make_shared<GoogleLogin>(*c.Resolve<PlayFabClient>(), *c.Resolve<PlayFabInfo>(), *c.Resolve<PlayerPrefs>(),
                                             *c.Resolve<CurrencyManager>()->GetCurrency(CurrencyConstants::SOFT),
                                             *c.Resolve<ProgressSync>());
    });
    container.BindSingle<AppleLogin>([](Container& c) {
        return std::make_shared<AppleLogin>(*c.Resolve<PlayFabClient>(), *c.Resolve<PlayFabInfo>(), *c.Resolve<PlayerPrefs>(),
                                            *c.Resolve<CurrencyManager>()->GetCurrency(CurrencyConstants::SOFT),
                                            *c.Resolve<ProgressSync>());
    });
}

void Start(Container& container) {
    const auto facebook = container.TryResolve<PlayFabFacebook>();
    // Facebook stands for the whole group: Bind registers all the sign-ins or none, so one lookup
    // is enough.
    if (!facebook) {
        return;
    }
    // The sync starts before the sign-ins, which were each handed it as a dependency.
    container.Resolve<ProgressSync>()->Start();
    facebook->Start();
    container.Resolve<GoogleLogin>()->Start();
    container.Resolve<AppleLogin>()->Start();
    // The shown name and picture follow the link: the Facebook ones while linked.
    const auto playerInfo = container.Resolve<PlayerInfoController>();
    // The callback holds its own shared pointer, so the player info lives at least as long as the
    // subscription.
    facebook->FacebookLinked().Add([info = playerInfo] { info->OnFacebookLinked(); }).Release();
    facebook->FacebookUnlinked().Add([info = playerInfo] { info->OnFacebookUnlinked(); }).Release();
}

} // namespace twinspot::SignInInstaller
