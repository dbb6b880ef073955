// The daily reward played by the real game, headless, across runs on one data folder whose wall clock
// each run sets with --clock: the first reward when a new player first comes to the map, none again
// within the day, the next day's card a day later, the first milestone at the seventh day, and nothing
// for a clock moved back.
#include <gtest/gtest.h>

#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

// The first level won, back on the map; the reward window (when due) opens once the match screen is gone.
constexpr const char* WIN_FIRST_LEVEL = "wait 1\ntapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                        "wait 12\nclick WinTapArea\nwait 8\n";
// Collects the reward shown: the tap is taken once today's card has opened.
constexpr const char* COLLECT = "wait 2\nscreenshot daily.png\nclick DailyRewardTapArea\nframes 20\n"
                                "screenshot collected.png\nwait 3\nscreenshot map.png\nquit\n";
constexpr const char* NO_REWARD = "wait 3\nscreenshot map.png\nquit\n";
constexpr const char* DAY_ONE = "2026-06-01T12:00:00Z";

class DailyRewardRun : public MatchRun {
protected:
    test::ProcessResult PlayAt(const std::string& moment, const std::string& after) {
        return Play(std::string(WIN_FIRST_LEVEL) + after, "--level 1 --clock " + moment);
    }
    int Day() const { return SaveData()["DailyReward"]["CurrentDayInRow"].get<int>(); }
    static bool Shown(const test::ProcessResult& run, int day) {
        return run.output.find("shows the reward of day " + std::to_string(day)) != std::string::npos;
    }
};

TEST_F(DailyRewardRun, OneRewardADayOnTheUtcClock) {
    auto run = PlayAt(DAY_ONE, COLLECT);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shown(run, 1)) << run.output;
    EXPECT_EQ(Day(), 1);
    const double afterFirst = SavedCoins(SaveData());

    // Within the day the map shows no reward (the run's own minute of play included).
    run = PlayAt("2026-06-02T11:58:00Z", NO_REWARD);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Shown(run, 2)) << run.output;
    EXPECT_EQ(Day(), 1);
    const double afterSecond = SavedCoins(SaveData());
    EXPECT_DOUBLE_EQ(afterSecond - afterFirst, 50.0) << "only the level's coins";

    // A day after the first reward the second day's card opens: 75 coins in the packaged calendar.
    run = PlayAt("2026-06-02T12:01:00Z", COLLECT);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shown(run, 2)) << run.output;
    EXPECT_EQ(Day(), 2);
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()) - afterSecond, 50.0 + 75.0);

    // The clock moved back two days: nothing, and the stored day stays.
    run = PlayAt("2026-05-31T12:00:00Z", NO_REWARD);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Shown(run, 3)) << run.output;
    EXPECT_EQ(Day(), 2);
}

TEST_F(DailyRewardRun, TheSeventhDayOpensTheFirstMilestone) {
    auto run = PlayAt(DAY_ONE, COLLECT);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Six days collected before: the streak of a returning player whose last reward was days ago.
    auto save = SaveData();
    save["DailyReward"]["CurrentDayInRow"] = 6;
    save["DailyReward"]["LastTimeReward"] = 0;
    test::WriteText(Data() / "save.data", save.dump());
    const auto aims = [this] {
        const auto current = SaveData();
        for (const auto& resource : current["PlayerResources"]["_resourcesList"]) {
            if (resource["Type"] == "Aim") {
                return resource["Value"].get<double>();
            }
        }
        return -1.0;
    };
    const double aimsBefore = aims();

    run = PlayAt("2026-06-09T12:00:00Z", "wait 2\nclick DailyRewardTapArea\nframes 45\nscreenshot milestone.png\n"
                                         "wait 3\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shown(run, 7)) << run.output;
    EXPECT_EQ(Day(), 7);
    EXPECT_DOUBLE_EQ(aims() - aimsBefore, 1.0) << "day 7 pays an aim, a compass and a zoom";
    EXPECT_TRUE(std::filesystem::exists(Shots() / "milestone.png"));
}

} // namespace
} // namespace twinspot
