/*
 * Binds the desktop notification service and the reminder controller, then registers the
 * controller with the game loop. Bind stores a factory whose callbacks gather facts and texts from
 * the container at the time they are called. Start must follow Bind, since it looks up the
 * controller bound there.
 */
#include "startup/NotificationInstaller.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

#include "core/di/Container.h"
#include "core/loop/GameLoopService.h"
#include "core/time/IUtcClock.h"
#include "economy/energy/EnergyController.h"
#include "engine/app/Application.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/notifications/LibnotifyDisplay.h"
#include "platform/notifications/RecordingDisplay.h"
#include "progression/levels/LevelController.h"
#include "progression/tournament/Tournament.h"
#include "services/notifications/PushNotificationController.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot::NotificationInstaller {
namespace {

std::unique_ptr<INotificationDisplay> MakeDisplay(const Application& application) {
    const char* chosen = std::getenv(DISPLAY_VARIABLE);
    // Just the exact value "record" selects the recorder; an unset variable or another text gives
    // libnotify.
    if (chosen != nullptr && std::string_view(chosen) == "record") {
        return std::make_unique<RecordingDisplay>(application.PersistentDataPath() / RecordingDisplay::FILE_NAME);
    }
    return std::make_unique<LibnotifyDisplay>("Twinspot");
}

// The offset is the one in force at the given moment, daylight saving included: two hours east of
// UTC gives 7200.
std::chrono::seconds LocalOffset(UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

ReminderFacts Facts(Container& container) {
    ReminderFacts facts;
    if (const auto levels = container.TryResolve<LevelController>()) {
        facts.lastLevel = levels->LastLevelNum();
    }
    // With no energy service, or with full energy, the field keeps its default.
    if (const auto energy = container.TryResolve<EnergyController>(); energy && !energy->IsEnergyMaxed()) {
        facts.energyFullInSeconds = energy->CalculateTimeForFullRestore();
    }
    if (const auto tournament = container.TryResolve<Tournament>()) {
        const auto& me = tournament->Me();
        // True without a player entry or from a score of 1 up; an entry with score 0 gives false.
        facts.tournamentDue = !me || me->Score >= 1;
        // A reset at the epoch counts as no reset time.
        if (tournament->NextReset() > UtcTime{}) {
            facts.tournamentReset = tournament->NextReset();
        }
    }
    return facts;
}

} // namespace

void Bind(Container& container) {
    const auto application = container.TryResolve<Application>();
    if (!application) {
        return;
    }
    container.BindInstance<DesktopNotifications, INotificationService>(
        std::make_shared<DesktopNotifications>(application->PersistentDataPath(), MakeDisplay(*application)));
    container.BindSingle<PushNotificationController>([application](Container& c) {
        // The callbacks keep this plain pointer, so the container must outlive their use.
        Container* scene = &c;
        return std::make_shared<PushNotificationController>(PushNotificationController::Dependencies{
            *c.Resolve<INotificationService>(), application->Prefs(), *c.Resolve<IUtcClock>(),
            [scene] { return Facts(*scene); },
            [scene](const std::string& key) {
                const auto localisation = scene->TryResolve<LocalisationManager>();
                // Without the localisation service a key such as "title" comes back as "@title".
                return localisation ? localisation->GetLocalization(key) : "@" + key;
            },
            &LocalOffset});
    });
}

void Start(Container& container) {
    const auto controller = container.TryResolve<PushNotificationController>();
    // Bind leaves the controller out when there is no application, so its absence here is a normal
    // case.
    if (!controller) {
        return;
    }
    controller->Initialize(container.TryResolve<Application>().get());
    container.Resolve<GameLoopService>()->Register(controller);
}

} // namespace twinspot::NotificationInstaller
