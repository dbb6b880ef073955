// Reminders played by the real game: scheduled when it quits or goes to the background, written to
// "notifications.json", shown (recorded here) when due while the game is in the background, cleared when it comes
// back, and never scheduled with the settings' switch off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchRun.h"

namespace twinspot {
namespace {

// Shown notifications are recorded in the data folder instead of reaching the desktop, for the runs of one test.
class RecordedNotifications {
public:
    RecordedNotifications() { ::setenv("TWINSPOT_NOTIFICATIONS", "record", 1); }
    ~RecordedNotifications() { ::unsetenv("TWINSPOT_NOTIFICATIONS"); }
    RecordedNotifications(const RecordedNotifications&) = delete;
    RecordedNotifications& operator=(const RecordedNotifications&) = delete;
};

class NotificationRun : public MatchRun {
protected:
    nlohmann::json Schedule() const {
        return nlohmann::json::parse(test::ReadText(Data() / "notifications.json")).at("notifications");
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& entry : Schedule()) {
            titles.push_back(entry.at("title"));
        }
        return titles;
    }
    RecordedNotifications recorded;
};

TEST_F(NotificationRun, QuittingWithEnergySpentSchedulesTheEnergyReminderAndAtMostTwoADay) {
    const auto run = Play(FIRST_MAP + "click HudPlayButton\nwait 3\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto titles = Titles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Energy is full"), titles.end()) << run.output;
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Your first pictures are waiting"), titles.end());
    std::map<std::string, int> perDay;
    for (const auto& entry : Schedule()) {
        const std::string time = entry.at("time");
        const int hour = std::stoi(time.substr(11, 2));
        EXPECT_GE(hour, 10) << time;
        EXPECT_LE(hour, 21) << time;
        ++perDay[time.substr(0, 10)];
    }
    for (const auto& [day, count] : perDay) {
        EXPECT_LE(count, 2) << day;
    }
    EXPECT_NE(run.output.find("Notification scheduled FullEnergy"), std::string::npos);
}

TEST_F(NotificationRun, DueReminderIsShownInTheBackgroundAndReturningClearsThem) {
    const auto first = Play(FIRST_MAP + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // A day and a half in the background: the newbie's and the day's absence reminders come due.
    const auto run = Play(RETURN_TO_MAP + "pause\nframes 3\nclock 36\nframes 3\nresume\nframes 3\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> events;
    std::istringstream lines(test::ReadText(Data() / "notifications-shown.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        events.push_back(event.at("event") == "shown" ? event.at("title").get<std::string>() : "closed");
    }
    const auto newbie = std::find(events.begin(), events.end(), "Your first pictures are waiting");
    const auto day = std::find(events.begin(), events.end(), "New pictures are waiting");
    ASSERT_NE(newbie, events.end()) << run.output;
    ASSERT_NE(day, events.end());
    EXPECT_LT(newbie, day) << "in time order";
    EXPECT_NE(std::find(day, events.end(), "closed"), events.end()) << "coming back takes them off the screen";
    // Coming back clears what is pending; nothing is scheduled again until the game quits.
    const auto back = run.output.find("the game comes back");
    ASSERT_NE(back, std::string::npos);
    const auto cleared = run.output.find("Notifications cleared", back);
    ASSERT_NE(cleared, std::string::npos);
    const auto nextScheduled = run.output.find("Notification scheduled", cleared);
    ASSERT_NE(nextScheduled, std::string::npos) << "quitting schedules them";
    EXPECT_LT(run.output.find("Notifications cleared", cleared + 1), nextScheduled)
        << "scheduled again only by the quit, which clears first";
}

TEST_F(NotificationRun, SwitchedOffInTheSettingsNothingIsScheduled) {
    const auto run = Play(FIRST_MAP + "click HudSettingsButton\nwait 0.5\n"
                                      "click SettingsNotificationsSwitch\nwait 0.5\n"
                                      "screenshot settings-off.png\nclick SettingsClose\nwait 0.5\n"
                                      "pause\nframes 3\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Schedule().size(), 0U) << run.output;
    EXPECT_EQ(run.output.find("Notification scheduled"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(test::ReadText(Data() / "prefs.json"))["ints"]["push_notifications"], 0);
}

} // namespace
} // namespace twinspot
