/*
 * Plans and schedules the reminders that bring a player back. The pause and quit handlers
 * connected in Initialize clear what is pending and call ScheduleNotifications, which reads the
 * facts, lets Plan turn them into a list and sends each entry through AddNotifications; resuming
 * clears them again. Plan is static and works only from its arguments, so the same facts, time and
 * offset give the same list. The _paused flag links the pause and resume handlers with
 * UpdateRealtime, which shows due reminders only in between.
 */
#include "services/notifications/PushNotificationController.h"

#include <ctime>
#include <map>

#include "core/log/Log.h"
#include "core/time/IUtcClock.h"
#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/notifications/INotificationService.h"

namespace twinspot {
namespace {

using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr const char* LOG_COMPONENT = "PushNotificationController";
constexpr const char* SMALL_ICON = "app_icon_small";
constexpr const char* LARGE_ICON = "app_icon_large";
constexpr int FIRST_HOUR = 10;
constexpr int LAST_HOUR = 21;
constexpr std::int64_t DAY_SECONDS = 24 * 3600;

const NotificationChannel CHANNEL{PushNotificationController::CHANNEL_ID, "Default Channel", "Generic notifications", 4};

// Local seconds: the local wall-clock time as seconds since the epoch.
std::int64_t LocalSeconds(UtcTime time, seconds offset) {
    return duration_cast<seconds>(time.time_since_epoch()).count() + offset.count();
}

// Moves a time outside 10:00 to 21:59 local to 10:00:00: the same day before 10, the next day from 22.
UtcTime IntoWindow(UtcTime time, seconds offset) {
    const std::int64_t local = LocalSeconds(time, offset);
    // Rounds down for negative values too, where plain division would round towards zero: -1 gives
    // (-1 - 86400 + 1) / 86400 = -1, the day before the epoch, not day 0. The hour below therefore
    // stays within 0 to 23.
    const std::int64_t day = local >= 0 ? local / DAY_SECONDS : (local - DAY_SECONDS + 1) / DAY_SECONDS;
    const std::int64_t hour = (local - day * DAY_SECONDS) / 3600;
    if (hour >= FIRST_HOUR && hour <= LAST_HOUR) {
        return time;
    }
    // Worked in local seconds, then turned back to UTC by subtracting the offset. With an offset
    // of 7200, 23:30 local on day 100 becomes 101 * 86400 + 36000 = 8762400 local, less 7200 =
    // 8755200, which is 08:00 UTC on day 101. A time is only ever moved forward, so a future
    // reminder stays in the future.
    const std::int64_t moved = (hour > LAST_HOUR ? day + 1 : day) * DAY_SECONDS + FIRST_HOUR * 3600;
    return UtcTime(duration_cast<UtcTime::duration>(seconds(moved - offset.count())));
}

std::int64_t LocalDay(UtcTime time, seconds offset) {
    const std::int64_t local = LocalSeconds(time, offset);
    return local >= 0 ? local / DAY_SECONDS : (local - DAY_SECONDS + 1) / DAY_SECONDS;
}

} // namespace

PushNotificationController::PushNotificationController(Dependencies dependencies) : _d(std::move(dependencies)) {}

void PushNotificationController::Initialize(Application* application) {
    // Done even without an application, so reminders left from an earlier run are dropped in
    // either case.
    _d.notifications.CancelAllScheduledNotifications();
    _d.notifications.RegisterChannel(CHANNEL);
    if (application != nullptr) {
        // The handlers hold `this`; their connections are kept in _lifecycle so that Dispose can
        // cut them.
        _lifecycle.Add(application->OnPause().Add([this] { OnPause(); }));
        _lifecycle.Add(application->OnResume().Add([this] { OnResume(); }));
        _lifecycle.Add(application->OnQuit().Add([this] {
            ClearScheduledNotifications();
            ScheduleNotifications();
        }));
    }
}

// A player who never touched the switch has no stored value and counts as switched on.
bool PushNotificationController::ShowNotifies() const { return _d.prefs.GetInt(PUSH, 1) == 1; }

void PushNotificationController::ChangeNotificationStatus() {
    const bool on = !ShowNotifies();
    _d.prefs.SetInt(PUSH, on ? 1 : 0);
    // Switching on schedules nothing by itself; the next pause or quit does.
    if (!on) {
        ClearScheduledNotifications();
    }
}

void PushNotificationController::OnPause() {
    _paused = true;
    ClearScheduledNotifications();
    ScheduleNotifications();
}

void PushNotificationController::OnResume() {
    _paused = false;
    ClearScheduledNotifications();
}

void PushNotificationController::ClearScheduledNotifications() {
    Log::Info(LOG_COMPONENT, "Notifications cleared");
    _d.notifications.CancelAllDisplayedNotifications();
    _d.notifications.CancelAllScheduledNotifications();
}

void PushNotificationController::RemoveNotifications() { ClearScheduledNotifications(); }

// Earlier producers win when a day is full. Leaving at 21:30 local on day D with level 2 and
// energy full in two hours, the newbie reminder (22:30) and the energy one (23:30) both move to
// 10:00 on D+1 and fill that day; the 24-hour reminder, 21:30 on D+1, is dropped, and those for
// D+3 and D+7 stay.
std::vector<Notification> PushNotificationController::Plan(const ReminderFacts& facts, UtcTime now, seconds offset) {
    // The producers, in their order: a kind and a time, or None.
    std::vector<Notification> produced;
    const auto produce = [&](bool due, PushNotificationType type, UtcTime time) {
        if (due) {
            produced.emplace_back(type, time);
        }
    };
    // A new player is reminded an hour after he leaves.
    produce(facts.lastLevel < MAX_LVL_FOR_NEWBIE, PushNotificationType::RemindReturnNewbie, now + minutes(HOUR));
    // The time is computed even when the condition is false, hence value_or; the lambda then
    // discards it.
    produce(facts.energyFullInSeconds.has_value(), PushNotificationType::FullEnergy,
            now + duration_cast<UtcTime::duration>(std::chrono::duration<double>(facts.energyFullInSeconds.value_or(0))));
    produce(facts.tournamentDue && facts.tournamentReset.has_value(), PushNotificationType::TournamentEndParticipation,
            facts.tournamentReset.value_or(now));
    // With the reset 20 hours away this lies 4 hours in the past and is dropped by the check
    // below, while the reminder at the reset itself stays.
    produce(facts.tournamentDue && facts.tournamentReset.has_value(), PushNotificationType::TournamentEndsIn24h,
            facts.tournamentReset.value_or(now) - hours(24));
    produce(true, PushNotificationType::RemindReturn24h, now + hours(24));
    produce(true, PushNotificationType::RemindReturn72h, now + hours(72));
    produce(true, PushNotificationType::RemindReturn7d, now + hours(24 * 7));

    // Grouped by local day, the days in the order they were first met, at most MAX_IN_ONE_DAY each.
    std::vector<std::int64_t> dayOrder;
    // The map sorts by day number, so dayOrder is kept beside it to hand the days on in the order
    // they were met.
    std::map<std::int64_t, std::vector<Notification>> days;
    for (auto& notification : produced) {
        // A reminder whose time has passed (the tournament's last day already begun) is not sent.
        if (notification.DateTime <= now) {
            continue;
        }
        // Moved after the check for passed times, since a passed 08:00 could otherwise become a
        // future 10:00, and before the day is taken, since a 22:00 reminder counts towards the
        // next day's limit.
        notification.DateTime = IntoWindow(notification.DateTime, offset);
        const std::int64_t day = LocalDay(notification.DateTime, offset);
        auto& list = days[day];
        if (list.empty()) {
            dayOrder.push_back(day);
        }
        if (list.size() < static_cast<std::size_t>(MAX_IN_ONE_DAY)) {
            list.push_back(notification);
        }
    }
    std::vector<Notification> planned;
    for (const auto day : dayOrder) {
        planned.insert(planned.end(), days[day].begin(), days[day].end());
    }
    return planned;
}

void PushNotificationController::ScheduleNotifications() {
    if (!ShowNotifies()) {
        return;
    }
    // Replaces the earlier set, so calling this twice does not leave each reminder pending twice.
    _d.notifications.CancelAllScheduledNotifications();
    const UtcTime now = _d.clock.UtcNow();
    for (const auto& notification : Plan(_d.facts(), now, _d.localOffset(now))) {
        AddNotifications(notification);
    }
}

void PushNotificationController::AddNotifications(const Notification& notification) {
    // The local time serves the log line only; the notification itself carries the UTC time.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(notification.DateTime);
    std::tm local{};
    localtime_r(&seconds, &local);
    char when[40];
    std::strftime(when, sizeof when, "%x %X", &local);
    Log::Info(LOG_COMPONENT, std::string("Notification scheduled ") + ToString(notification.PushType) + " " + when);
    LocalNotification sent{_d.translate(notification.TitleKey), _d.translate(notification.TextKey),
                           notification.DateTime, SMALL_ICON, LARGE_ICON};
    // Every reminder of a pass stays pending: the grouping by day counts on it.
    const std::string id = _d.notifications.SendNotification(sent, CHANNEL_ID);
    // A refusal is only logged, and the remaining reminders of the pass are still sent.
    if (_d.notifications.CheckScheduledNotificationStatus(id) != INotificationService::STATUS_SCHEDULED) {
        Log::Warning(LOG_COMPONENT, "the reminder was not scheduled");
    }
}

void PushNotificationController::UpdateRealtime(float) {
    if (_paused) {
        _d.notifications.ShowDue(_d.clock.UtcNow());
    }
}

void PushNotificationController::Dispose() {
    // Cut before the base class disposes, so that no later pause or quit reaches this object
    // through them.
    _lifecycle.Clear();
    DisposableObject::Dispose();
}

} // namespace twinspot
