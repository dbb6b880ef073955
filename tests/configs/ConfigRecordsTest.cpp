/*
 * Checks the lookup rules of two configuration records, without files or services. The level
 * library must give an entry for levels far beyond its list, and the reward table must map many
 * places onto a few ranks. Most cases sit on a boundary, where an index is easily off by one.
 */
#include "configs/ConfigRecords.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

LevelBalanceLibrary LibraryOf(int count, int repeatAfter) {
    LevelBalanceLibrary library;
    library.repeatAfter = repeatAfter;
    for (int i = 0; i < count; ++i) {
        LevelBalanceInfo info;
        info.minDifficulty = i; // marks the entry
        library.levels.push_back(info);
    }
    return library;
}

TEST(LevelBalanceLibrary, LevelsPastTheListRepeatTheRangeFromRepeatAfter) {
    struct Case {
        int count, repeatAfter, level, entry;
    };
    // Beyond the list the rows fit repeatAfter + level % (count - repeatAfter). With 30 entries
    // and repeatAfter 10 the range has 20: level 39 gives 10 + 19 = 29 and level 40 gives 10 + 0.
    // Level 30 therefore lands on 20, not on the start of the range.
    const Case cases[] = {
        {12, 10, 0, 0},
        {12, 10, 11, 11},
        {12, 10, 12, 10},
        {12, 10, 13, 11},
        {12, 10, 14, 10},
        {30, 10, 30, 20},
        {30, 10, 39, 29},
        {30, 10, 40, 10},
        // No repeating range: later levels play the last entry instead of dividing by zero.
        {10, 10, 10, 9},
        {10, 10, 57, 9},
        {5, 10, 6, 4},
    };
    for (const auto& c : cases) {
        const auto library = LibraryOf(c.count, c.repeatAfter);
        const auto* info = library.GetLevelBalanceInfo(c.level);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->minDifficulty, c.entry) << c.count << "/" << c.repeatAfter << " level " << c.level;
    }
    EXPECT_EQ(LibraryOf(0, 10).GetLevelBalanceInfo(0), nullptr);
    EXPECT_EQ(LibraryOf(12, 10).GetLevelBalanceInfo(-1), nullptr);
}

// Loops are counted from level 0 in steps of the repeating range, here 30 - 10 = 20 levels: level
// 45 gives 45 / 20 + 1 = 3. Without a range the answer stays 1.
TEST(LevelBalanceLibrary, LoopNumber) {
    const auto library = LibraryOf(30, 10);
    EXPECT_EQ(library.GetLoopNumber(0), 1);
    EXPECT_EQ(library.GetLoopNumber(19), 1);
    EXPECT_EQ(library.GetLoopNumber(20), 2);
    EXPECT_EQ(library.GetLoopNumber(45), 3);
    EXPECT_EQ(LibraryOf(10, 10).GetLoopNumber(45), 1);
}

TEST(TournamentRewardsConfig, RewardByPlace) {
    TournamentRewardsConfig config;
    config.lastRewardForNextPlaces = 9;
    for (int rank = 0; rank < 3; ++rank) {
        // The ranks pay 300, 200 and 100, so the amount shows which one was chosen.
        config.ranks.push_back({{RewardItemInfo{"Soft", 100 * (3 - rank)}}});
    }
    // Starts at a value no lookup returns, which proves that the call writes the rank.
    int rank = 99;
    ASSERT_NE(config.GetRewardByPlace(0, rank), nullptr);
    EXPECT_EQ(rank, 0);
    // Places after the last rank share its reward up to and including place 9. Place 10 gets null
    // and a rank of -1.
    const auto* seventh = config.GetRewardByPlace(7, rank);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ((*seventh)[0].amount, 100);
    EXPECT_NE(config.GetRewardByPlace(9, rank), nullptr);
    EXPECT_EQ(config.GetRewardByPlace(10, rank), nullptr);
    EXPECT_EQ(rank, -1);
    EXPECT_EQ(config.GetClampedPlace(-3), 0);
    EXPECT_EQ(config.GetClampedPlace(50), 2);
}

} // namespace
} // namespace twinspot
