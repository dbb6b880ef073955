/*
 * Checks that scheduled desktop notifications are kept in a schedule file, shown once their time
 * has come and dropped when cancelled. The test passes the time in, so there is no real waiting.
 * The service keeps its pending set in one file of a temporary folder and the display writes its
 * events to another; the test judges the service by reading both back after the steps that change
 * them.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/TempFolder.h"
#include "platform/notifications/RecordingDisplay.h"

namespace twinspot {
namespace {

using std::chrono::hours;

// A file that cannot be opened reads as an empty string, so a comparison with "" holds whether or
// not the display has created its file yet.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The titles in the schedule file, in its order.
std::vector<std::string> Scheduled(const std::filesystem::path& folder) {
    std::vector<std::string> titles;
    const auto schedule = nlohmann::json::parse(Read(folder / DesktopNotifications::FILE_NAME));
    for (const auto& entry : schedule.at("notifications")) {
        titles.push_back(entry.at("title"));
        EXPECT_FALSE(entry.at("time").get<std::string>().empty());
        EXPECT_FALSE(entry.at("text").get<std::string>().empty());
    }
    return titles;
}

TEST(DesktopNotificationsTest, ScheduleFileFollowsThePendingSetAndDueOnesAreShownOnceInTimeOrder) {
    test::TempFolder folder;
    const auto shownFile = folder.Path() / RecordingDisplay::FILE_NAME;
    DesktopNotifications notifications(folder.Path(), std::make_unique<RecordingDisplay>(shownFile));
    const UtcTime now{std::chrono::seconds(1'781'481'600)};
    // The later one is sent first, so the order of sending, which the schedule file keeps, differs
    // from the order by time in which they must be shown.
    const std::string later = notifications.SendNotification({"later", "text b", now + hours(5), "s", "l"}, "channel_id");
    const std::string sooner = notifications.SendNotification({"sooner", "text a", now + hours(1), "s", "l"}, "channel_id");
    EXPECT_EQ(Scheduled(folder.Path()), (std::vector<std::string>{"later", "sooner"}));
    EXPECT_EQ(notifications.CheckScheduledNotificationStatus(sooner), INotificationService::STATUS_SCHEDULED);
    EXPECT_EQ(notifications.NextDue(), now + hours(1));

    notifications.ShowDue(now);
    EXPECT_EQ(Read(shownFile), "") << "nothing is due yet";
    // Six hours is past both due times, 1 and 5, so this one call shows both; the call for hour
    // seven must then add nothing.
    notifications.ShowDue(now + hours(6));
    notifications.ShowDue(now + hours(7));
    EXPECT_EQ(Read(shownFile), "{\"event\":\"shown\",\"icon\":\"l\",\"text\":\"text a\",\"title\":\"sooner\"}\n"
                               "{\"event\":\"shown\",\"icon\":\"l\",\"text\":\"text b\",\"title\":\"later\"}\n")
        << "in time order, once each";
    EXPECT_EQ(notifications.CheckScheduledNotificationStatus(later), INotificationService::STATUS_DELIVERED);
    EXPECT_TRUE(Scheduled(folder.Path()).empty()) << "shown ones are no longer pending";

    notifications.SendNotification({"again", "text c", now + hours(9), "s", "l"}, "channel_id");
    notifications.CancelAllScheduledNotifications();
    notifications.CancelAllDisplayedNotifications();
    EXPECT_TRUE(Scheduled(folder.Path()).empty());
    EXPECT_EQ(notifications.CheckScheduledNotificationStatus(later), INotificationService::STATUS_UNKNOWN);
    EXPECT_NE(Read(shownFile).find("{\"event\":\"closed\"}"), std::string::npos);
    // Hour ten is past the cancelled one's hour nine, so only the cancellation can keep it off the
    // display.
    notifications.ShowDue(now + hours(10));
    EXPECT_EQ(Read(shownFile).find("again"), std::string::npos) << "a cancelled one is never shown";
}

} // namespace
} // namespace twinspot
