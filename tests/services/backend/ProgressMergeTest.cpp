/*
 * Merges a local and a saved player record, both as JSON, and checks which one is kept. The record
 * with the higher last level wins as a whole, except that the larger coin balance is carried over
 * from either side. Record builds the inputs and Read parses the result back, so the checks go
 * through the same serializer as the merge's text.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/backend/ProgressMerge.h"
#include "userdata/data/PlayerData.h"
#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {
namespace {

std::string Record(int lastLevel, float coins, int avatar) {
    PlayerData data;
    data.Initialize();
    data.PlayerProgress.SetLastLevelId(lastLevel);
    data.PlayerResources.SaveResourceValue("Soft", coins);
    data.PlayerInfo.SetAvatar(avatar);
    return PlayerDataSerializer::ToJson(data);
}

// A parse error is reported with its text, but the test goes on with whatever the data then holds.
void Read(const std::string& json, PlayerData& data) {
    std::string error;
    EXPECT_TRUE(PlayerDataSerializer::FromJson(json, data, error)) << error;
    data.Initialize();
}

TEST(ProgressMergeTest, MoreProgressWinsAndTheLargerCoinBalanceStays) {
    struct Case {
        const char* what;
        int localLevel;
        float localCoins;
        int remoteLevel;
        float remoteCoins;
        ProgressMerge::Kept kept;
        int level;
        float coins;
    };
    // In the second row level 9 beats 2, so the remote record is kept, yet the coins are the
    // larger of 5000 and 100. In the last row -1 against 0 is enough for the remote side to be
    // ahead.
    const Case cases[] = {
        {"remote ahead, richer", 2, 100.0f, 9, 900.0f, ProgressMerge::Kept::Remote, 9, 900.0f},
        {"remote ahead, local bought coins", 2, 5000.0f, 9, 100.0f, ProgressMerge::Kept::Remote, 9, 5000.0f},
        {"local ahead, remote richer", 9, 100.0f, 2, 700.0f, ProgressMerge::Kept::Local, 9, 700.0f},
        {"equal progress stays local", 4, 300.0f, 4, 200.0f, ProgressMerge::Kept::Local, 4, 300.0f},
        {"a fresh device against a saved one", -1, 0.0f, 0, 550.0f, ProgressMerge::Kept::Remote, 0, 550.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The avatar tells whose record the rest came from.
        const auto result = ProgressMerge::Merge(Record(c.localLevel, c.localCoins, 1), Record(c.remoteLevel, c.remoteCoins, 2));
        ASSERT_TRUE(result.error.empty()) << result.error;
        EXPECT_EQ(result.kept, c.kept);
        PlayerData merged;
        Read(result.json, merged);
        EXPECT_EQ(merged.PlayerProgress.LastLevelId(), c.level);
        // The default of -1 keeps a missing balance from passing for zero coins.
        EXPECT_EQ(merged.PlayerResources.LoadResourceValue("Soft", -1.0f), c.coins);
        EXPECT_EQ(merged.PlayerInfo.Avatar(), c.kept == ProgressMerge::Kept::Remote ? 2 : 1);
    }
}

TEST(ProgressMergeTest, UnreadableSavedRecordIsReportedAndNothingIsTaken) {
    const auto result = ProgressMerge::Merge(Record(3, 10.0f, 1), "not a record {");
    // On failure the JSON is empty although `kept` says Local, so a caller has to look at the
    // error before it uses the result.
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(result.json.empty());
    EXPECT_EQ(result.kept, ProgressMerge::Kept::Local);
}

} // namespace
} // namespace twinspot
