/*
 * Fills the scene's container in two phases. InstallBindings sets up the signal bus first, then
 * windows, localisation, match services and shop, and initialises a few of these on the spot.
 * StartServices comes later, resolves the services that need the finished scene and starts them in
 * a fixed order. Between the two, BindMatchServices and BindAccount register factories that run at
 * the first Resolve, so the place of a binding matters less than the moment its type is first
 * asked for.
 */
#include "startup/Installer.h"
#include "startup/ShopInstaller.h"

#include <memory>

#include "assets/BackgroundLoadingService.h"
#include "core/log/Log.h"
#include "core/utils/EngineRandom.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/IFacebookIdentity.h"
#include "platform/reachability/IReachability.h"
#include "progression/tournament/Tournament.h"
#include "progression/wins/WinCommit.h"
#include "scenes/settings/SettingsWindowsBuilder.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "services/backend/PlayerInfoController.h"
#include "startup/AvatarSprites.h"
#include "startup/NotificationInstaller.h"
#include "startup/SignInInstaller.h"
#include "core/loop/GameLoopService.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/bots/BotConfiguration.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/energy/EnergyController.h"
#include "engine/app/Application.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayController.h"
#include "progression/levels/GameplayMatchLauncher.h"
#include "progression/levels/LevelController.h"
#include "services/analytics/MatchAnalytics.h"
#include "startup/adapters/OpenWindows.h"
#include "startup/adapters/OpponentProfiles.h"
#include "startup/adapters/PictureSprites.h"
#include "userdata/PlayerProfile.h"
#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/signals/SignalBus.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "services/backend/SaveProfileSignal.h"
#include "ui/localisation/ChangeLanguageSignal.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/windows/MapPopups.h"
#include "ui/windows/PopupChain.h"
#include "ui/windows/WindowSignals.h"
#include "ui/windows/WindowsStack.h"

namespace twinspot {

namespace {

// The energy rules' scene values: a match costs two of ten units, one unit comes back every three minutes.
constexpr EnergySettings ENERGY_SETTINGS{2, 10, 3.0f, 1, 1};
// What a won level pays: coins, and tournament rating.
constexpr std::int32_t LEVEL_COIN_REWARD = 50;
constexpr std::int32_t LEVEL_RATING_REWARD = 10;
// Seconds between reloads of the tournament's standings.
constexpr float TOURNAMENT_RELOAD_COOLDOWN = 10.0f;

// The bot model's resource from the content folder; its built-in values when the resource is unusable.
std::shared_ptr<BotConfiguration> LoadBotConfiguration(Container& container) {
    const auto prefs = container.Resolve<PlayerPrefs>();
    Resources resources(*container.Resolve<Addressables>());
    const AssetHandle handle = resources.Load<TextAsset>(BotConfiguration::RESOURCE_NAME);
    const auto text = handle->Result<TextAsset>();
    // A missing resource leaves text null and rejected JSON leaves model null; both end at the
    // built-in values below, but only the second is logged here.
    std::shared_ptr<BotConfiguration> model;
    if (text) {
        std::string error;
        model = BotConfiguration::FromJson(text->Text(), prefs.get(), error);
        if (!model) {
            Log::Error("Installer", std::string(BotConfiguration::RESOURCE_NAME) + " cannot be read: " + error);
        }
    }
    resources.Release(handle);
    return model ? model : std::make_shared<BotConfiguration>(prefs.get());
}

} // namespace

void Installer::InstallBindings(Container& container) {
    container.BindSingle<GameplayManager>();
    // The timers service is the application's (the loading scene needs it before this scene exists).
    container.BindTransient<Fsm>([](Container& c) { return std::make_shared<Fsm>(c); });

    Container* parent = container.Parent();
    // Without a parent container, or without a bus in it, this is null and the scene's bus is made
    // with no parent.
    const auto applicationBus = parent != nullptr ? parent->TryResolve<SignalBus>() : nullptr;
    auto bus = std::make_shared<SignalBus>(applicationBus.get());
    DeclareGameplaySignals(*bus);
    bus->Declare<SaveProfileSignal>();
    bus->Declare<ChangeLanguageSignal>();
    bus->Declare<WindowOpenedSignal>();
    bus->Declare<WindowClosedSignal>();
    container.BindInstance<SignalBus>(bus);

    container.BindSingle<WindowsStack>();
    // Resolving here builds the stack at once, so whatever it needs from the container must be
    // bound before this line.
    container.Resolve<WindowsStack>()->Initialize();
    container.BindSingle<PopupChain>();
    container.BindSingle<MapPopups>();
    container.Resolve<MapPopups>()->Initialize();
    container.BindSingle<LocalisationManager>();
    container.Resolve<LocalisationManager>()->Initialize();
    BindMatchServices(container);
    ShopInstaller::InstallBindings(container);
    container.BindSingle<BackgroundLoadingService>();
}

// Call it after InstallBindings: it resolves what that bound, and a type resolved here for the
// first time is also constructed here.
void Installer::StartServices(Container& container) {
    container.Resolve<PlayerInfoController>()->Start();
    SignInInstaller::Start(container);
    NotificationInstaller::Start(container);
    container.Resolve<MatchAnalytics>()->Initialize();
    container.Resolve<Tournament>()->Start();
    container.Resolve<GameplayController>()->Initialize();
    container.Resolve<MissClickManager>()->Initialize();
    // Building the energy rules resolves GameplayController, which has been initialised just
    // above, so their question whether a match is running meets a ready controller.
    const auto energy = container.Resolve<EnergyController>();
    energy->Initialize();
    energy->SubscribeGameFinished<GameFinishedSignal>(*container.Resolve<SignalBus>());
    // Application is optional: without one there is no resume event to listen to, and the energy
    // is still registered with the game loop.
    if (const auto application = container.TryResolve<Application>()) {
        energy->ListenToResume(application->OnResume());
    }
    container.Resolve<GameLoopService>()->Register(energy);
    const auto levels = container.Resolve<LevelController>();
    levels->SetCompleteCoinReward(LEVEL_COIN_REWARD);
    levels->SetCompleteRatingReward(LEVEL_RATING_REWARD);
    levels->Initialize();
    container.Resolve<BackgroundLoadingService>()->Initialize();
}

void Installer::BindAccount(Container& container) {
    // The player's name and portrait (the record is loaded by now) and the tournament of the backend account.
    container.BindSingle<PlayerInfoController>([](Container& c) {
        // Services read with Resolve are dereferenced at once and must be bound by the time this
        // factory runs. The Facebook identity is read with TryResolve instead, and its pointer is
        // null when none is bound.
        PlayerInfoController::Dependencies dependencies{c.Resolve<PlayerProfile>()->Data().PlayerInfo,
                                                        *c.Resolve<PlayFabInfo>(),
                                                        *c.Resolve<IReachability>(),
                                                        c.TryResolve<IFacebookIdentity>().get(),
                                                        *c.Resolve<SignalBus>(),
                                                        EngineRandom::Source()};
        auto controller =
            std::make_shared<PlayerInfoController>(dependencies, AvatarSprites::Load(*c.Resolve<Addressables>()));
        if (const auto application = c.TryResolve<Application>()) {
            // The lambda holds the application weakly, so the controller does not prolong its
            // life; once it is gone, opening a link reports false.
            controller->SetRatingLinks({[weak = std::weak_ptr<Application>(application)](std::string_view address) {
                                            const auto app = weak.lock();
                                            return app != nullptr && app->OpenUrl(address);
                                        },
                                        SettingsWindowsBuilder::STORE_PAGE_ADDRESS,
                                        SettingsWindowsBuilder::SUPPORT_ADDRESS});
        }
        return controller;
    });
    container.BindSingle<Tournament>([](Container& c) {
        // The shared pointers returned by Resolve end with this statement, so the tournament gets
        // no ownership from them: the services must be kept alive elsewhere for as long as it uses
        // them.
        Tournament::Dependencies dependencies{*c.Resolve<PlayFabClient>(), *c.Resolve<PlayFabLogin>(),
                                              *c.Resolve<PlayFabInfo>(), *c.Resolve<PlayerPrefs>(),
                                              *c.Resolve<CurrencyManager>(), *c.Resolve<IClock>(),
                                              c.Resolve<PlayerProfile>().get()};
        return std::make_shared<Tournament>(dependencies, TOURNAMENT_RELOAD_COOLDOWN, false);
    });
}

void Installer::BindMatchServices(Container& container) {
    // The catalogue starts the player record and its own loading as soon as it exists.
    container.BindSingle<PicturesDatabase, IPictureStock>();
    // The catalogue is started before the account and match services are bound, because the player
    // record it brings up is what BindAccount's factories read.
    container.Resolve<PicturesDatabase>()->Initialize();

    BindAccount(container);
    SignInInstaller::Bind(container);
    NotificationInstaller::Bind(container);
    container.BindSingle<BotConfiguration>(&LoadBotConfiguration);
    container.BindSingle<OpponentProfiles, IOpponentProfiles>(
        [](Container& c) { return std::make_shared<OpponentProfiles>(c.Resolve<PlayerInfoController>()); });
    // Two types on one binding let StartServices reach the object by its class while other code
    // can ask for the ILevelAnalytics interface.
    container.BindSingle<MatchAnalytics, ILevelAnalytics>();
    container.BindSingle<GameplayController>();
    container.BindSingle<MissClickManager>();
    container.BindSingle<OpenWindows, IOpenWindows>();
    container.BindSingle<PictureSprites, IPictureSprites>();
    container.BindSingle<GameplayMatchLauncher, IMatchLauncher>();
    container.BindSingle<EnergyController>([](Container& c) {
        // The lambda below shares ownership of the controller and asks it afresh on each call, so
        // the energy rules see the current match state and not the one at creation.
        const auto controller = c.Resolve<GameplayController>();
        // With ENERGY_SETTINGS a full store of ten pays for five matches at two each, and
        // refilling it from zero takes 10 x 3 = 30 minutes.
        return std::make_shared<EnergyController>(ENERGY_SETTINGS, *c.Resolve<CurrencyManager>(),
                                                  *c.Resolve<PlayerProfile>(), *c.Resolve<IUtcClock>(),
                                                  [controller] { return controller->GameActive(); });
    });
    // StartServices sets this controller's coin and rating rewards and then initialises it; one
    // resolved earlier has had neither done.
    container.BindSingle<LevelController, ILevelFlow>();
    container.BindSingle<WinCommit, IWinCommit>();
}

} // namespace twinspot
