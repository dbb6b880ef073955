#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/IGameLoopListener.h"
#include "services/notifications/Notification.h"

namespace twinspot {

class Application;
class INotificationService;
class IUtcClock;
class PlayerPrefs;

// What the reminders are computed from, read when the game goes to the background.
struct ReminderFacts {
    // The last reached level number.
    int lastLevel = 0;
    // Seconds until the energy is full; none while it is full.
    std::optional<double> energyFullInSeconds;
    // The player has no tournament entry, or his entry has a score of at least 1.
    bool tournamentDue = false;
    // The tournament's next reset; none when not known.
    std::optional<UtcTime> tournamentReset;
};

// Schedules the game's reminders: whenever the game goes to the background or quits, every pending reminder is
// cleared and a fresh set is computed from energy, level progress and the tournament; when the game comes back
// they are cleared again. While the game is in the background a due reminder is shown. The player switches
// reminders off with the "push_notifications" preference (the settings' notification switch).
class PushNotificationController final : public DisposableObject, public IUpdateRealtimeListener {
public:
    static constexpr const char* PUSH = "push_notifications";
    static constexpr int MAX_LVL_FOR_NEWBIE = 3;
    static constexpr int HOUR = 60;
    static constexpr int MAX_IN_ONE_DAY = 2;
    static constexpr int DELAY_HOURS = 4;
    static constexpr const char* CHANNEL_ID = "channel_id";

    struct Dependencies {
        INotificationService& notifications;
        PlayerPrefs& prefs;
        const IUtcClock& clock;
        std::function<ReminderFacts()> facts;
        // A localisation key's text ("@" + key when missing).
        std::function<std::string(const std::string&)> translate;
        // Local time's offset from UTC at a moment, in seconds (east positive).
        std::function<std::chrono::seconds(UtcTime)> localOffset;
    };

    explicit PushNotificationController(Dependencies dependencies);

    // The set-up: the channel is registered and nothing of an earlier run stays pending; the lifecycle of
    // `application` (may be null) drives the scheduling.
    void Initialize(Application* application);

    bool ShowNotifies() const;
    // Flips the switch and stores it; switched off, nothing stays pending.
    void ChangeNotificationStatus();
    void ScheduleNotifications();
    void ClearScheduledNotifications();
    void RemoveNotifications();
    void AddNotifications(const Notification& notification);

    // The reminders due for these facts at `now` (a local offset of `offset`), in the order they are handed on:
    // times outside 10:00 to 21:59 local move to 10:00, at most MAX_IN_ONE_DAY a day, earlier producers first.
    static std::vector<Notification> Plan(const ReminderFacts& facts, UtcTime now, std::chrono::seconds offset);

    void UpdateRealtime(float deltaTime) override;
    void Dispose() override;

private:
    void OnPause();
    void OnResume();

    Dependencies _d;
    bool _paused = false;
    ConnectionList _lifecycle;
};

} // namespace twinspot
