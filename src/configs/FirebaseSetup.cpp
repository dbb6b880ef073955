#include "configs/FirebaseSetup.h"

#include <ctime>

#include "core/log/Log.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "FirebaseSetup";

std::string FormatUtc(UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

std::string ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

} // namespace

FirebaseSetup::FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller,
                             ConfigValues packaged)
    : _service(service), _controller(controller), _packaged(std::move(packaged)) {}

void FirebaseSetup::Awake() {
    _service.CheckAndFixDependencies(_guard.Guard([this](DependencyStatus status) { OnDependencies(status); }));
}

void FirebaseSetup::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Error(LOG_COMPONENT, "Could not resolve all Firebase dependencies: " + ToString(status));
        return;
    }
    Log::Info(LOG_COMPONENT, "Fetching data...");
    _service.Fetch(0.0, _guard.Guard([this](TaskOutcome outcome) { OnFetched(outcome); }));
}

void FirebaseSetup::OnFetched(TaskOutcome outcome) {
    switch (outcome) {
    case TaskOutcome::Canceled:
        Log::Info(LOG_COMPONENT, "Fetch canceled.");
        break;
    case TaskOutcome::Faulted:
        Log::Info(LOG_COMPONENT, "Fetch encountered an error.");
        break;
    case TaskOutcome::Completed:
        Log::Info(LOG_COMPONENT, "Fetch completed successfully!");
        break;
    }
    const ConfigInfo info = _service.Info();
    switch (info.LastFetchStatus) {
    case LastFetchStatus::Pending:
        Log::Info(LOG_COMPONENT, "Latest Fetch call still pending.");
        return;
    case LastFetchStatus::Success:
        _service.Activate(_guard.Guard([this, fetchTime = info.FetchTime] {
            Log::Info(LOG_COMPONENT, "Remote data loaded and ready (last fetch time " + FormatUtc(fetchTime) + ").");
            OnActivated();
        }));
        return;
    case LastFetchStatus::Failure:
        if (info.LastFetchFailureReason == FetchFailureReason::Throttled) {
            Log::Error(LOG_COMPONENT, "Fetch throttled until " + FormatUtc(info.ThrottledEndTime));
        } else {
            Log::Error(LOG_COMPONENT, "Fetch failed for unknown reason");
        }
        _service.Activate(_guard.Guard([this] { OnActivated(); }));
        return;
    }
}

void FirebaseSetup::OnActivated() {
    _service.Keys();
    StoreRecords();
}

void FirebaseSetup::StoreRecords() {
    using Parse = bool (GameConfigWrapper::*)(std::string_view);
    using Store = void (*)(const GameConfigWrapper&, RemoteConfigController&);
    struct Step {
        const char* key;
        Parse parse;
        Store store;
    };
    // The keys in the order they are read and stored.
    static const Step STEPS[] = {
        {"Pictures", &GameConfigWrapper::SetPicturesConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.PictureLibrary = p.PicturesConfig; }},
        {"Levels", &GameConfigWrapper::SetLevelsConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.LevelBalanceLibrary = p.LevelsConfig; }},
        {"BoostOffers", &GameConfigWrapper::SetBoostOffersConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.BoostOffers = p.BoostOffersConfig; }},
        {"SimpleBankOffers", &GameConfigWrapper::SetSimpleBankOffersConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.SimpleBankOffers = p.SimpleBankOffersConfig; }},
        {"ComplexBankOffers", &GameConfigWrapper::SetComplexBankOffersConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.ComplexBankOffers = p.ComplexBankOffersConfig; }},
        {"BackgroundLoadingConfig", &GameConfigWrapper::SetBackgroundLoadingConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.BackgroundLoadingConfig = p.BackgroundLoadingConfig; }},
        {"TournamentRewards", &GameConfigWrapper::SetTournamentRewardsConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.TournamentRewardsConfig = p.TournamentRewardsConfig; }},
        {"DailyRewards", &GameConfigWrapper::SetDailyRewardsConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.DailyRewardsConfig = p.DailyRewardsConfig; }},
        {"StartProfile", &GameConfigWrapper::SetStartProfileConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.StartProfile = p.StartProfileConfig; }},
        {"CommonConfig", &GameConfigWrapper::SetCommonConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) { c.CommonConfig = p.CommonConfig; }},
        {"BotConfigProduction", &GameConfigWrapper::SetBotConfigFromJson,
         [](const GameConfigWrapper& p, RemoteConfigController& c) {
             c.BotConfig = p.BotConfig;
             RemoteConfigController::BotRemoteConfig = p.BotConfig;
         }},
    };
    GameConfigWrapper parsed;
    for (const Step& step : STEPS) {
        if (!(parsed.*step.parse)(_service.GetValue(step.key))) {
            const std::string packaged = ValueOf(_packaged, step.key);
            if (packaged.empty() || !(parsed.*step.parse)(packaged)) {
                return;
            }
            Log::Warning(LOG_COMPONENT,
                         std::string(step.key) + ": the served value cannot be read; the packaged value is used");
        }
        step.store(parsed, _controller);
    }
    _controller.DataLoaded = true;
}

} // namespace twinspot
