/*
 * Brings the configuration from the remote service into the controller through a chain of
 * callbacks: dependency check, fetch, activation, then one parse-and-store step per key. The
 * packaged values replace the remote ones when the wait measured in Update runs out or when the
 * remote set cannot be read. Both cases go through UsePackaged, whose flag makes that choice
 * final. DataLoaded is set only after every step of the key table has succeeded, and Update stops
 * waiting once it sees it.
 */
#include "configs/FirebaseSetup.h"

#include <ctime>

#include "core/log/Log.h"
#include "core/time/IClock.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "FirebaseSetup";
constexpr const char* EPISODES_KEY = "Episodes";

// The pattern gives 19 characters for a four-digit year, so the buffer has room for them and the
// terminator. Fractions of a second are lost.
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

FirebaseSetup::FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller)
    : _service(service), _controller(controller) {}

FirebaseSetup::FirebaseSetup(IRemoteConfigService& service, RemoteConfigController& controller, Fallback fallback)
    : _service(service), _controller(controller), _fallback(fallback) {}

// The start time is taken before the service is asked, so the wait covers the dependency check as
// well as the fetch. Without a clock it stays unset, and Update never reads it.
void FirebaseSetup::Awake() {
    if (_fallback.clock != nullptr) {
        _startTime = _fallback.clock->RealTime();
    }
    _service.CheckAndFixDependencies(_guard.Guard([this](DependencyStatus status) { OnDependencies(status); }));
}

// A failed check ends the chain without storing anything; from then on only the timeout in Update
// can still supply a configuration.
void FirebaseSetup::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Error(LOG_COMPONENT, "Could not resolve all Firebase dependencies: " + ToString(status));
        return;
    }
    Log::Info(LOG_COMPONENT, "Fetching data...");
    _service.Fetch(0.0, _guard.Guard([this](TaskOutcome outcome) { OnFetched(outcome); }));
}

// The outcome is only logged. What happens next is decided by the fetch status the service reports
// in Info.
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
    // Nothing is activated and no further callback is set up here, so the wait in Update goes on.
    case LastFetchStatus::Pending:
        Log::Info(LOG_COMPONENT, "Latest Fetch call still pending.");
        return;
    case LastFetchStatus::Success:
        // The fetch time is copied into the callback because info is a local that may be gone when
        // the callback runs.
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
        // A failed fetch activates too, so the values the service can still give are read, and
        // unreadable ones lead to the packaged set through OnActivated.
        _service.Activate(_guard.Guard([this] { OnActivated(); }));
        return;
    }
}

// Does nothing once either set has been chosen, or when there is no packaged set or clock to work
// with. Created at real time 5.0, the object falls back on the first update at 15.0 or later.
void FirebaseSetup::Update() {
    if (_controller.DataLoaded || _usedPackaged || _fallback.packaged == nullptr || _fallback.clock == nullptr) {
        return;
    }
    if (_fallback.clock->RealTime() - _startTime >= REMOTE_WAIT_SECONDS) {
        UsePackaged("the remote configuration has not loaded in " + std::to_string(static_cast<int>(REMOTE_WAIT_SECONDS)) +
                    " seconds");
    }
}

void FirebaseSetup::OnActivated() {
    if (_usedPackaged) {
        Log::Info(LOG_COMPONENT, "The remote configuration came after the packaged one was taken: it is not used.");
        return;
    }
    _service.Keys();
    // Without a packaged set a failure here leaves DataLoaded as it was, and nothing else is
    // tried.
    if (!StoreRecords(_service) && _fallback.packaged != nullptr) {
        UsePackaged("the remote configuration cannot be read");
    }
}

void FirebaseSetup::UsePackaged(const std::string& reason) {
    // Set before the records are stored, so that even a failed attempt is not repeated by Update
    // on the next frame, and a later remote activation is turned away.
    _usedPackaged = true;
    Log::Error(LOG_COMPONENT, reason + ": going on with the packaged configuration.");
    if (!StoreRecords(ActivePackaged())) {
        Log::Error(LOG_COMPONENT, "The packaged configuration cannot be read either: the game has no configuration.");
    }
}

// Fetches and activates the packaged service on first use only, since both the fallback for a
// single key and the one for the whole set come through here. The packaged service must not be
// null; the callers check that first.
IRemoteConfigService& FirebaseSetup::ActivePackaged() {
    IRemoteConfigService& packaged = *_fallback.packaged;
    if (!_packagedActive) {
        _packagedActive = true;
        // The packaged service answers inside the calls.
        packaged.Fetch(0.0, [](TaskOutcome) {});
        packaged.Activate([] {});
    }
    return packaged;
}

// Tries the packaged value of a single key with the same parser as the served one. An empty value
// counts as a failure here, although most parsers take empty text as a record of defaults: a key
// absent from the package must not pass for a readable one.
bool FirebaseSetup::ParsePackaged(GameConfigWrapper& parsed, bool (GameConfigWrapper::*parse)(std::string_view),
                                  const char* key) {
    if (_fallback.packaged == nullptr) {
        return false;
    }
    const std::string packaged = ActivePackaged().GetValue(key);
    return !packaged.empty() && (parsed.*parse)(packaged);
}

// Parses and stores key by key, so a false return leaves the records of the earlier steps in the
// controller and DataLoaded untouched. A later call with another source starts again from the
// first key and overwrites them.
bool FirebaseSetup::StoreRecords(const IRemoteConfigService& source) {
    using Parse = bool (GameConfigWrapper::*)(std::string_view);
    using Store = void (*)(const GameConfigWrapper&, RemoteConfigController&);
    // Ties a key to the wrapper method that parses it and to the assignment that copies the result
    // to the controller. A new key needs a row here as well as its parser.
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
             // The bot record goes to the controller object and also to the static member of its
             // class; both must change together.
             RemoteConfigController::BotRemoteConfig = p.BotConfig;
         }},
    };
    GameConfigWrapper parsed;
    for (const Step& step : STEPS) {
        if (!(parsed.*step.parse)(source.GetValue(step.key))) {
            // The address comparison tells whether the packaged set is already the source. Its
            // value has then just failed, and parsing it a second time would gain nothing.
            if (&source == _fallback.packaged || !ParsePackaged(parsed, step.parse, step.key)) {
                return false;
            }
            Log::Warning(LOG_COMPONENT,
                         std::string(step.key) + ": the served value cannot be read; the packaged value is used");
        }
        step.store(parsed, _controller);
    }
    // The map's episodes come with the packaged and the backend's configuration alike; a configuration
    // without them still starts the game (the map says so in the log and lays out what it can).
    const std::string episodes = _service.GetValue(EPISODES_KEY);
    if (episodes.empty()) {
        Log::Error(LOG_COMPONENT, std::string(EPISODES_KEY) + ": no value");
    } else if (parsed.SetEpisodesConfigFromJson(episodes)) {
        _controller.EpisodesConfig = parsed.EpisodesConfig;
    }
    // Set last, so whoever sees the flag finds the record of every table step in place.
    _controller.DataLoaded = true;
    return true;
}

} // namespace twinspot
