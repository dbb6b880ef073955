/*
 * Checks which reminders are planned, at what times, and when they are handed to the notification
 * service. Plan takes the facts, the current time and the UTC offset as arguments, so its tests
 * need no clock or service and compare its list through Kinds and TimeOf. The controller test adds
 * preferences, a manual clock and a service that keeps what it is sent, then walks through
 * start-up, scheduling and the on/off switch. Times are written as local wall-clock times and
 * converted by Local.
 */
#include "services/notifications/PushNotificationController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/notifications/INotificationService.h"

namespace twinspot {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// 2026-06-15 00:00:00 UTC.
constexpr std::int64_t JUNE_15 = 1781481600;
// Three hours east of UTC.
constexpr seconds OFFSET{3 * 3600};

// The UTC moment of a local wall-clock time on the 15th (days after it count on).
UtcTime Local(int day, int hour, int minute = 0) {
    // Local time is ahead of UTC, so the offset is taken off: Local(15, 12) is 09:00 UTC on the
    // 15th. For Local(16, 10) the sum is 1781481600 + 86400 + 36000 - 10800 = 1781593200, which is
    // 07:00 UTC on the 16th.
    return UtcTime(seconds(JUNE_15 + (day - 15) * 86400 + hour * 3600 + minute * 60 - OFFSET.count()));
}

// Keeps order and repeats, so comparing the whole list also proves that no other reminder was
// planned.
std::vector<PushNotificationType> Kinds(const std::vector<Notification>& planned) {
    std::vector<PushNotificationType> kinds;
    for (const auto& notification : planned) {
        kinds.push_back(notification.PushType);
    }
    return kinds;
}

// Returns the first match. If there is none the test is marked as failed but goes on, since a
// function that returns a value cannot use the fatal macros; the default time then usually fails
// the caller's comparison as well.
UtcTime TimeOf(const std::vector<Notification>& planned, PushNotificationType type) {
    for (const auto& notification : planned) {
        if (notification.PushType == type) {
            return notification.DateTime;
        }
    }
    ADD_FAILURE() << "no " << ToString(type);
    return {};
}

TEST(PushNotificationPlanTest, TimesOutsideTheDayWindowMoveToTenOClock) {
    // The 1-day absence reminder fires a day after now: where it lands shows the window.
    struct Case {
        int hour;
        int minute;
        UtcTime expected;
    };
    // The window runs from 10:00 up to, but not including, 22:00 local time. From 23:30 on the
    // 15th the reminder falls at 23:30 on the 16th, too late, so it moves to 10:00 on the 17th.
    // From 7:15 it falls at 7:15 on the 16th, too early, and moves to 10:00 that same day. 21:59
    // and 10:00 are the edges that stay put.
    for (const auto& [hour, minute, expected] : std::vector<Case>{{23, 30, Local(17, 10)},
                                                                  {22, 0, Local(17, 10)},
                                                                  {7, 15, Local(16, 10)},
                                                                  {0, 0, Local(16, 10)},
                                                                  {21, 59, Local(16, 21, 59)},
                                                                  {10, 0, Local(16, 10)},
                                                                  {15, 20, Local(16, 15, 20)}}) {
        SCOPED_TRACE(std::to_string(hour) + ":" + std::to_string(minute));
        ReminderFacts facts;
        facts.lastLevel = 10;
        const auto planned = PushNotificationController::Plan(facts, Local(15, hour, minute), OFFSET);
        EXPECT_EQ(TimeOf(planned, PushNotificationType::RemindReturn24h), expected);
    }
}

TEST(PushNotificationPlanTest, EachProducerOnlyWhenItsConditionHolds) {
    const UtcTime now = Local(15, 12);
    ReminderFacts veteran;
    // The lowest level that no longer gets the newcomer's reminder; level 2 below still does.
    veteran.lastLevel = 3;
    EXPECT_EQ(Kinds(PushNotificationController::Plan(veteran, now, OFFSET)),
              (std::vector<PushNotificationType>{PushNotificationType::RemindReturn24h,
                                                 PushNotificationType::RemindReturn72h,
                                                 PushNotificationType::RemindReturn7d}))
        << "full energy, level 3, no tournament reminder due: the absence reminders only";

    ReminderFacts tired = veteran;
    // 5400 seconds are 90 minutes, so from 12:00 the reminder is due at 13:30, inside the window
    // and therefore not moved.
    tired.energyFullInSeconds = 5400.0;
    const auto energy = PushNotificationController::Plan(tired, now, OFFSET);
    EXPECT_EQ(TimeOf(energy, PushNotificationType::FullEnergy), now + minutes(90)) << "at the refill time";

    ReminderFacts newbie = veteran;
    newbie.lastLevel = 2;
    EXPECT_EQ(TimeOf(PushNotificationController::Plan(newbie, now, OFFSET), PushNotificationType::RemindReturnNewbie),
              now + hours(1));

    ReminderFacts racing = veteran;
    racing.tournamentDue = true;
    // One reset gives two reminders: one at the reset itself, 15:00 on the 18th, and one exactly a
    // day before, 15:00 on the 17th.
    racing.tournamentReset = Local(18, 15);
    const auto tournament = PushNotificationController::Plan(racing, now, OFFSET);
    EXPECT_EQ(TimeOf(tournament, PushNotificationType::TournamentEndParticipation), Local(18, 15));
    EXPECT_EQ(TimeOf(tournament, PushNotificationType::TournamentEndsIn24h), Local(17, 15));

    // With the reset at 14:00 today, the day-before reminder would fall at 14:00 yesterday. It is
    // left out, which leaves the end reminder and the three absences, four in all.
    racing.tournamentReset = now + hours(2);
    EXPECT_EQ(Kinds(PushNotificationController::Plan(racing, now, OFFSET))[0],
              PushNotificationType::TournamentEndParticipation)
        << "a last-day reminder whose time has passed is dropped";
    EXPECT_EQ(Kinds(PushNotificationController::Plan(racing, now, OFFSET)).size(), 4U);
}

TEST(PushNotificationPlanTest, AtMostTwoADayInProducerOrderGroupedByDay) {
    // Newbie (13:00), full energy (14:00) and the tournament's end (16:00) all fall on the 15th.
    ReminderFacts facts;
    facts.lastLevel = 0;
    facts.energyFullInSeconds = 2 * 3600.0;
    facts.tournamentDue = true;
    facts.tournamentReset = Local(15, 16);
    // Three reminders compete for the 15th and the tournament's end is third in line, so it is
    // dropped, not moved to another day. The absence reminders fall on the 16th, 18th and 22nd and
    // are not touched by the limit.
    const auto planned = PushNotificationController::Plan(facts, Local(15, 12), OFFSET);
    EXPECT_EQ(Kinds(planned), (std::vector<PushNotificationType>{
                                  PushNotificationType::RemindReturnNewbie, PushNotificationType::FullEnergy,
                                  PushNotificationType::RemindReturn24h, PushNotificationType::RemindReturn72h,
                                  PushNotificationType::RemindReturn7d}));
    for (const auto& notification : planned) {
        EXPECT_FALSE(notification.TitleKey.empty());
        EXPECT_FALSE(notification.TextKey.empty());
    }
}

// A notification service that keeps what it is given.
class KeptNotifications final : public INotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel.id); }
    std::string SendNotification(const LocalNotification& notification, const std::string&) override {
        pending.push_back(notification);
        // The id is the position in pending, "1" for the first, and numbering starts over once the
        // list is cleared.
        return std::to_string(pending.size());
    }
    std::string CheckScheduledNotificationStatus(const std::string&) const override { return STATUS_SCHEDULED; }
    void CancelAllDisplayedNotifications() override { ++displayedCancels; }
    // Emptying pending lets a test see a cancel simply as an empty list.
    void CancelAllScheduledNotifications() override { pending.clear(); }
    void ShowDue(UtcTime) override {}

    std::vector<std::string> channels;
    std::vector<LocalNotification> pending;
    int displayedCancels = 0;
};

TEST(PushNotificationControllerTest, ScheduledInTheBackgroundClearedOnReturnAndNeverWhileSwitchedOff) {
    test::TempFolder folder;
    PlayerPrefs prefs(folder.Path());
    KeptNotifications service;
    ManualUtcClock clock(Local(15, 12));
    // Default facts describe a new player with full energy and no tournament, which is why four
    // reminders are expected below. The text lookup wraps the key, so a title shows that it went
    // through the lookup.
    PushNotificationController controller({service, prefs, clock, [] { return ReminderFacts{}; },
                                           [](const std::string& key) { return "text of " + key; },
                                           [](UtcTime) { return OFFSET; }});
    // Plays the part of a reminder left by an earlier run; it has to be there before Initialize
    // for the clearing to show.
    service.pending.push_back({});
    controller.Initialize(nullptr);
    EXPECT_TRUE(service.pending.empty()) << "nothing of an earlier run stays pending";
    EXPECT_EQ(service.channels, (std::vector<std::string>{"channel_id"}));

    EXPECT_TRUE(controller.ShowNotifies()) << "on by default";
    controller.ScheduleNotifications();
    ASSERT_EQ(service.pending.size(), 4U) << "newbie and the three absences";
    EXPECT_EQ(service.pending[0].title, "text of push_notification.new_player.title");
    EXPECT_EQ(service.pending[0].largeIcon, "app_icon_large");

    controller.ChangeNotificationStatus();
    EXPECT_FALSE(controller.ShowNotifies());
    // Read with a fallback of 1, so a switch that was never written to the preferences would fail
    // this check.
    EXPECT_EQ(prefs.GetInt("push_notifications", 1), 0);
    EXPECT_TRUE(service.pending.empty()) << "switching off clears what was pending";
    controller.ScheduleNotifications();
    EXPECT_TRUE(service.pending.empty()) << "switched off, nothing is scheduled";
    // The second call turns reminders back on, and scheduling then gives the same four as at
    // first.
    controller.ChangeNotificationStatus();
    controller.ScheduleNotifications();
    EXPECT_EQ(service.pending.size(), 4U);
    controller.Dispose();
}

} // namespace
} // namespace twinspot
