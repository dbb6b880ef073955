/*
 * Builds the application's service graph in one pass over the container. Engine objects are lent,
 * while most services are created at once and handed over as shared instances. The steps share
 * state through the container and the stored settings, and their order matters because some
 * objects are used while later ones are still unbound. The backend step reads the packaged
 * configuration first, then stacks transport, client, remote configuration and login on it. The
 * choice of backend also decides which remote configuration answers and whether an identity
 * provider exists.
 */
#include "startup/ProjectContextInstaller.h"

#include "assets/AssetsManager.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Borrowed.h"
#include "core/di/Container.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/timers/TimersService.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/app/Application.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/BackendFacebookIdentity.h"
#include "platform/reachability/BackendReachability.h"
#include "platform/remoteconfig/TitleDataRemoteConfig.h"
#include "platform/remoteconfig/PackagedRemoteConfig.h"
#include "services/analytics/Analytic.h"
#include "services/backend/PlayFabInfo.h"
#include "services/consent/ConsentService.h"
#include "services/backend/PlayFabLogin.h"
#include "startup/DeviceIdentity.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"
#include "ui/localisation/SystemLanguage.h"

namespace twinspot {
namespace {

constexpr const char* CONFIG_FOLDER = "config";

// The packaged configuration as the embedded backend's title data, so that GetTitleData serves the
// same records the game reads.
std::map<std::string, std::string> PackagedTitleData(const std::filesystem::path& folder, const IUtcClock& clock) {
    PackagedRemoteConfig packaged(folder, clock);
    // The keys are read straight after these two calls, so both must have finished their work by
    // the time they return.
    packaged.Fetch(0.0, {});
    packaged.Activate({});
    std::map<std::string, std::string> data;
    for (const auto& key : packaged.Keys()) {
        data[key] = packaged.GetValue(key);
    }
    return data;
}

// The analytics file and the services writing into it, released together.
struct AnalyticsSinks {
    explicit AnalyticsSinks(const std::filesystem::path& dataFolder)
        : file(dataFolder / JsonLinesAnalyticsFile::FILE_NAME), events(file, "AppMetrica"), plainEvents(file, "Firebase"),
          attribution(file, "AppsFlyer") {}
    // The destructor body runs before the members are destroyed, so the file and the services
    // writing to it still exist during the flush.
    ~AnalyticsSinks() { file.Flush(); }
    // The members point at one another; a copy would hold pointers into the object it was copied
    // from.
    AnalyticsSinks(const AnalyticsSinks&) = delete;
    AnalyticsSinks& operator=(const AnalyticsSinks&) = delete;

    // Declaration order matters here. The file is built first because the services take it, and
    // the scope last because it takes the services; destruction runs the other way, so the scope
    // ends before the objects it lends.
    JsonLinesAnalyticsFile file;
    JsonLinesAnalyticsService events;
    JsonLinesAnalyticsService plainEvents;
    JsonLinesAnalyticsService attribution;
    Analytic::Services services{&events, &plainEvents, false, &attribution};
    Analytic::Scope lent{services};
};

} // namespace

ProjectContextInstaller::ProjectContextInstaller(ProjectSettings settings, Application& application,
                                                 IClock& gameClock, IUtcClock& utcClock)
    : _settings(std::move(settings)), _application(application), _gameClock(gameClock), _utcClock(utcClock) {}

// Engine objects come first and the signal bus precedes the player step, which injects the profile
// on the spot: what that injection resolves has to be bound by then.
void ProjectContextInstaller::InstallBindings(Container& container) const {
    BindEngine(container);
    BindConsent(container);
    auto bus = std::make_shared<SignalBus>();
    // The signals are declared before the bus is bound, so whoever resolves it finds them
    // declared.
    bus->Declare<UsedPictureAddedSignal>();
    bus->Declare<UsedPictureRemovedSignal>();
    bus->Declare<PlayerProfileDirtySignal>();
    bus->Declare<EnterGlobalMapSignal>();
    bus->Declare<ConnectionErrorSignal>();
    bus->Declare<OpenLoadingSaveProgressSignal>();
    bus->Declare<LoadingSignInDoneSignal>();
    container.BindInstance<SignalBus>(bus);
    BindConfiguration(container);
    BindAssets(container);
    BindPlayer(container);
    BindBackend(container);
    BindAnalytics(container);
}

void ProjectContextInstaller::BindEngine(Container& container) const {
    // The engine objects belong to the program's frame loop; the container only hands them out.
    container.BindInstance<Application>(Borrowed(_application));
    container.BindInstance<PlayerPrefs>(Borrowed(_application.Prefs()));
    SystemLanguage::StoreIfUnset(_application.Prefs());
    container.BindInstance<IClock>(Borrowed(_gameClock));
    container.BindInstance<IUtcClock>(Borrowed(_utcClock));
    // Kept in a local because the timers service below is constructed with the same loop.
    auto loop = std::make_shared<GameLoopService>(_gameClock);
    container.BindInstance<GameLoopService>(loop);
    // One timers service for the whole run: the loading scene waits on timers before the main scene exists.
    auto timers = std::make_shared<TimersService>(_gameClock, loop);
    container.BindInstance<TimersService, ITimersService>(timers);
    timers->Run();
    container.BindInstance<CoroutineService, ICoroutineService>(std::make_shared<CoroutineService>(_gameClock));
}

void ProjectContextInstaller::BindConsent(Container& container) const {
    ConsentService::Settings settings{_settings.region, _settings.privacyPolicyUrl, _settings.termsOfUseUrl};
    PrivacyConsent::Targets targets;
    // Analytics is the one target set here; the others keep their defaults. The same callback
    // handles both granting and revoking.
    targets.analytics = [](bool granted) {
        granted ? Analytic::GrantDataPrivacyConsent() : Analytic::RevokeDataPrivacyConsent();
    };
    // A local reference is captured instead of this, so the callback depends on the application
    // and not on the installer, which may be gone when a link is opened.
    Application& application = _application;
    ConsentService::Dependencies dependencies{application.Prefs(),
                                              [&application](std::string_view url) { return application.OpenUrl(url); },
                                              std::move(targets), [] { Analytic::GrantDataPrivacyConsent(); }};
    // Both structures are moved into the service and must not be used after this line.
    auto consent = std::make_shared<ConsentService>(std::move(settings), std::move(dependencies));
    container.BindInstance<ConsentService, IConsentService>(consent);
}

void ProjectContextInstaller::BindConfiguration(Container& container) const {
    container.BindInstance<RemoteConfigController, IStartProfileSource>(std::make_shared<RemoteConfigController>());
}

void ProjectContextInstaller::BindAssets(Container& container) const {
    // Bound by type, with no instance made here, unlike most of the other services.
    container.BindSingle<AssetsManager, IAssetsManager>();
}

void ProjectContextInstaller::BindPlayer(Container& container) const {
    auto currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies(), true);
    container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
    auto profile = std::make_shared<PlayerProfile>(PlayerProfileSettings{_settings.dataFolder, _settings.version});
    // Injected before it is bound, so nobody can resolve a profile that has not received its
    // services.
    container.Inject(*profile);
    container.BindInstance<PlayerProfile>(profile);
}

void ProjectContextInstaller::BindBackend(Container& container) const {
    // Read once and used twice: as the records handed to the transport, and as the fallback values
    // of the fetched configuration.
    const auto packaged = PackagedTitleData(_settings.contentFolder / CONFIG_FOLDER, _utcClock);
    std::shared_ptr<IBackendTransport> transport =
        MakeBackendTransport(_settings.backend, _application.MainThread(), _settings.dataFolder, packaged);
    container.BindInstance<IBackendTransport>(transport);
    // The client and the services below are given plain references, not shared pointers. The
    // bindings keep the transport and the client alive once these locals go out of scope.
    auto client = std::make_shared<PlayFabClient>(*transport, _settings.backend.TitleId());
    container.BindInstance<PlayFabClient>(client);
    // The embedded backend serves the packaged records themselves: read them directly. Another backend's
    // title data is fetched, over the packaged records for whatever it does not send.
    if (_settings.backend.IsEmbedded()) {
        container.BindInstance<PackagedRemoteConfig, IRemoteConfigService>(
            std::make_shared<PackagedRemoteConfig>(_settings.contentFolder / CONFIG_FOLDER, _utcClock));
    } else {
        container.BindInstance<TitleDataRemoteConfig, IRemoteConfigService>(std::make_shared<TitleDataRemoteConfig>(
            *client, _utcClock, ConfigValues(packaged.begin(), packaged.end())));
        // What the start-up falls back on when the backend's records do not come.
        container.BindInstance<PackagedRemoteConfig>(
            std::make_shared<PackagedRemoteConfig>(_settings.contentFolder / CONFIG_FOLDER, _utcClock));
    }
    container.BindInstance<BackendReachability, IReachability>(std::make_shared<BackendReachability>(*client));
    // The login is made before PlayFabInfo, which takes it as a constructor argument.
    auto login = std::make_shared<PlayFabLogin>(*client, DeviceIdentity::LoadOrCreate(_settings.dataFolder), true);
    container.BindInstance<PlayFabLogin>(login);
    container.BindInstance<PlayFabInfo>(std::make_shared<PlayFabInfo>(*client, *login));
    // Facebook sign-in goes through the identity provider of our own backends; a PlayFab title has none.
    if (!_settings.backend.playFabTitleId) {
        container.BindInstance<BackendFacebookIdentity, IFacebookIdentity>(
            std::make_shared<BackendFacebookIdentity>(*client, _application.MainThread()));
    }
}

// The sinks are built here and not on first use, so their scope begins now even if nobody resolves
// them. The container's binding then keeps them until it lets them go.
void ProjectContextInstaller::BindAnalytics(Container& container) const {
    // Nothing is reported until the consent flow has ended with the player's consent.
    container.BindInstance<AnalyticsSinks>(std::make_shared<AnalyticsSinks>(_settings.dataFolder));
}

} // namespace twinspot
