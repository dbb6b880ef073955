/*
 * Checks the daily reward streak: when a reward is due, what collecting pays and stores, and how
 * days map to weeks, cards and milestones. The fixture joins a clock the test can move, a player
 * record and the game's currencies around one progress object. The tests move the clock, call
 * Collect and compare coins, day and record. The current day counts the rewards already taken, so
 * with day 6 stored the seventh entry is paid next.
 */
#include "economy/daily/DailyRewardProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/log/Log.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// The calendar of four weeks: day d pays 10 × d coins, and every seventh day an aim booster too.
DailyRewardsConfig Calendar() {
    DailyRewardsConfig config;
    for (std::int32_t day = 1; day <= DailyRewardProgress::CALENDAR_DAYS; ++day) {
        // Days count from 1 but list positions from 0, so day 7 sits at index 6 with 70 coins and
        // one "Aim".
        DailyRewardItemData entry{day, {{"Soft", 10 * day}}};
        if (day % 7 == 0) {
            entry.items.push_back({"Aim", 1});
        }
        config.items.push_back(entry);
    }
    return config;
}

// Daily rewards on an unsaved player record, with a UTC clock the test moves.
class DailyRewardProgressTest : public ::testing::Test {
protected:
    // The currencies are linked to the record before any reward is paid, and the streak is then
    // loaded from the same record.
    DailyRewardProgressTest() {
        currencies.Initialize(profile.Data().PlayerResources);
        progress.Load();
    }

    float Coins() { return currencies.GetCurrency("Soft")->Amount(); }
    DailyRewardData& Record() { return profile.Data().DailyReward; }
    // Stores a streak as the record of an earlier run would hold it.
    void StoreStreak(std::int32_t day, UtcTime lastOpening) {
        // The time goes in as the DateTime's binary form, the same form the tests read back; Load
        // then brings progress in line with the record.
        Record().Set(day, DateTime::FromUtcTime(lastOpening).ToBinary());
        progress.Load();
    }

    // Members are built in the order declared: the clock needs start, and progress needs both the
    // profile's record and the clock. Keep them above it.
    const UtcTime start = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 12h;
    ManualUtcClock clock{start};
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-daily-unused", "1"}};
    CurrencyManager currencies{CreateGameCurrencies()};
    DailyRewardProgress progress{profile.Data().DailyReward, clock};
    DailyRewardsConfig calendar = Calendar();
};

TEST_F(DailyRewardProgressTest, ANewPlayerHasTheFirstRewardDue) {
    EXPECT_EQ(progress.CurrentDay(), 0);
    // The minimum time stands for no opening yet, and it makes the first reward due without any
    // wait.
    EXPECT_TRUE(progress.LastOpenTimestamp().IsMinValue());
    EXPECT_TRUE(progress.IsRewardDue());
}

TEST_F(DailyRewardProgressTest, TheNextRewardIsDueAWholeDayAfterTheLastOpening) {
    struct Case {
        std::chrono::system_clock::duration sinceOpening;
        bool due;
    };
    // The limit is 24 hours of elapsed time, not a change of date: start is at noon, so 23h 59min
    // later is already the next date but still too early. A clock set before the opening is not
    // due however far back it is.
    const Case cases[] = {
        {0s, false},
        {23h + 59min, false},
        {24h - 1s, false},
        {24h, true},
        {47h, true},
        {30 * 24h, true},
        {-1h, false},
        {-30 * 24h, false},
    };
    for (const Case& c : cases) {
        StoreStreak(3, start);
        // Set from start each time, so the cases do not add up.
        clock.Set(start + c.sinceOpening);
        EXPECT_EQ(progress.IsRewardDue(), c.due)
            << std::chrono::duration_cast<std::chrono::minutes>(c.sinceOpening).count() << " minutes after";
    }
}

TEST_F(DailyRewardProgressTest, CollectingPaysTodaysEntryOnceAndStoresTheDayWithTheTime) {
    // Coins are compared with this starting balance, so the test does not depend on the game's
    // default amount.
    const float before = Coins();
    const auto paid = progress.Collect(calendar, currencies);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].type, "Soft");
    EXPECT_FLOAT_EQ(Coins(), before + 10.0f);
    EXPECT_EQ(progress.CurrentDay(), 1);
    EXPECT_EQ(Record().CurrentDayInRow(), 1);
    // Collecting stores the clock's time, which comes back exactly after the binary round trip.
    EXPECT_EQ(DateTime::FromBinary(Record().LastTimeReward())->ToUtcTime(), start);

    clock.Advance(5h);
    EXPECT_TRUE(progress.Collect(calendar, currencies).empty()) << "nothing is due within the day";
    EXPECT_FLOAT_EQ(Coins(), before + 10.0f);
    EXPECT_EQ(Record().CurrentDayInRow(), 1);
}

TEST_F(DailyRewardProgressTest, AClockFarAheadPaysOneRewardNotOnePerMissedDay) {
    ASSERT_FALSE(progress.Collect(calendar, currencies).empty());
    const float afterFirst = Coins();
    // Day 1 is taken, so after 40 days the second entry pays 2 * 10 = 20. The last opening then
    // moves to the present, and the remaining days give no credit for another Collect.
    clock.Advance(40 * 24h);
    ASSERT_EQ(progress.Collect(calendar, currencies).size(), 1u);
    EXPECT_FLOAT_EQ(Coins(), afterFirst + 20.0f) << "the second entry only";
    EXPECT_EQ(progress.CurrentDay(), 2);
    EXPECT_TRUE(progress.Collect(calendar, currencies).empty());
}

TEST_F(DailyRewardProgressTest, AClockMovedBackPaysNothingUntilADayAfterTheLastOpening) {
    clock.Advance(24h);
    ASSERT_FALSE(progress.Collect(calendar, currencies).empty());
    const float paid = Coins();
    const UtcTime opened = clock.UtcNow();

    // Three days before the opening the count of whole days is negative, and Collect pays nothing.
    clock.Set(opened - 3 * 24h);
    EXPECT_LT(progress.WholeDaysSinceLastOpen(), 0);
    EXPECT_TRUE(progress.Collect(calendar, currencies).empty());
    // Also shows that the refused Collect did not store the earlier time: measured from there,
    // more than three days would have passed and a reward would be due.
    clock.Set(opened + 23h);
    EXPECT_TRUE(progress.Collect(calendar, currencies).empty());
    EXPECT_FLOAT_EQ(Coins(), paid);
    EXPECT_EQ(progress.CurrentDay(), 1);

    clock.Set(opened + 24h);
    EXPECT_EQ(progress.Collect(calendar, currencies).size(), 1u);
    EXPECT_EQ(progress.CurrentDay(), 2);
}

TEST_F(DailyRewardProgressTest, TheSeventhDayPaysItsBoosterAndTheLastDayIsOfferedAgain) {
    // The clock still stands at start, so an opening 24 hours earlier makes the seventh entry due:
    // its coins and its booster.
    StoreStreak(6, start - 24h);
    const float aims = currencies.GetCurrency("Aim")->Amount();
    EXPECT_EQ(progress.Collect(calendar, currencies).size(), 2u);
    EXPECT_FLOAT_EQ(currencies.GetCurrency("Aim")->Amount(), aims + 1.0f);
    EXPECT_EQ(progress.CurrentDay(), 7);
    EXPECT_TRUE(DailyRewardProgress::IsMilestoneReached(1, progress.CurrentDay()));

    // Storing an opening 24 hours back makes a reward due again without moving the clock. The 28th
    // entry pays 28 * 10 = 280, and the day does not rise past the last one, so the same entry
    // comes up again.
    StoreStreak(DailyRewardProgress::LAST_DAY, start - 24h);
    const float coins = Coins();
    progress.Collect(calendar, currencies);
    EXPECT_FLOAT_EQ(Coins(), coins + 280.0f) << "the 28th entry";
    EXPECT_EQ(Record().CurrentDayInRow(), DailyRewardProgress::LAST_DAY);
}

TEST_F(DailyRewardProgressTest, UnknownRewardTypesAreSkippedAndAMissingEntryPaysNothing) {
    ScopedLogCapture capture;
    // "Clock" is not among the game's currencies. It is put first to show that an unknown type is
    // passed over and the coins behind it are still paid.
    calendar.items[0].items.insert(calendar.items[0].items.begin(), RewardItemInfo{"Clock", 2});
    const float before = Coins();
    const auto paid = progress.Collect(calendar, currencies);
    ASSERT_EQ(paid.size(), 1u) << "the coins are paid, the clock is not";
    EXPECT_FLOAT_EQ(Coins(), before + 10.0f);

    clock.Advance(24h);
    // Only the first entry is left, while the stored day 1 asks for the second. The message names
    // the current day, 1, not the number of the entry.
    calendar.items.resize(1);
    EXPECT_TRUE(progress.Collect(calendar, currencies).empty());
    EXPECT_EQ(progress.CurrentDay(), 1) << "a day without an entry is not skipped";
    EXPECT_TRUE(capture.Contains("[DailyRewardProgress] the calendar has no entry for day 1"));
}

TEST(DailyRewardCalendar, WeeksCardsAndMilestones) {
    struct Case {
        std::int32_t currentDay;
        std::int32_t weekBase;
        std::int32_t nextDay;
        std::int32_t milestonesReached;
    };
    // The week base is the multiple of 7 at or below the day: 13 gives 7 and 25 gives 21. The next
    // day is one more, except that 27 stays at 27.
    const Case cases[] = {{0, 0, 1, 0}, {6, 0, 7, 0}, {7, 7, 8, 1}, {13, 7, 14, 1}, {21, 21, 22, 3}, {25, 21, 26, 3}, {26, 21, 27, 3}, {27, 21, 27, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(DailyRewardProgress::WeekBase(c.currentDay), c.weekBase) << c.currentDay;
        EXPECT_EQ(DailyRewardProgress::NextDay(c.currentDay), c.nextDay) << c.currentDay;
        std::int32_t reached = 0;
        // Milestones are numbered from 1 and fall on every seventh day, so day 25 has passed
        // three: 7, 14 and 21.
        for (std::int32_t i = 1; i <= DailyRewardProgress::MILESTONE_COUNT; ++i) {
            reached += DailyRewardProgress::IsMilestoneReached(i, c.currentDay) ? 1 : 0;
        }
        EXPECT_EQ(reached, c.milestonesReached) << c.currentDay;
    }
    // The card comes first and the current day second: a card below the day is opened, the one
    // equal to it waits, and a later one is closed.
    EXPECT_EQ(DailyRewardProgress::CardStatus(5, 6), StatusRewardCard::Opened);
    EXPECT_EQ(DailyRewardProgress::CardStatus(6, 6), StatusRewardCard::Waiting);
    EXPECT_EQ(DailyRewardProgress::CardStatus(7, 6), StatusRewardCard::Closed);
    // The share of the 28 calendar days: 7 / 28 = 0.25.
    EXPECT_FLOAT_EQ(DailyRewardProgress::Progress(7), 0.25f);
    EXPECT_FLOAT_EQ(DailyRewardProgress::Progress(28), 1.0f);
}

} // namespace
} // namespace twinspot
