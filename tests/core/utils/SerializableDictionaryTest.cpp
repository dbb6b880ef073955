/*
 * Checks how a dictionary is turned into parallel key and value lists for saving and rebuilt from
 * them after loading. OnBeforeSerialize overwrites the lists from the map, and OnAfterDeserialize
 * overwrites the map from the lists. Lists that cannot form a map leave it empty and log one
 * error, which ScopedLogCapture collects.
 */
#include "core/utils/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using Table = SerializableDictionary<std::string, float>;

TEST(SerializableDictionary, ListsFollowTheMapAndRebuildIt) {
    Table saved;
    saved.Dictionary() = {{"easy", 0.5f}, {"hard", 2.0f}};
    saved.Keys() = {"stale"}; // whatever the lists held before is replaced
    saved.OnBeforeSerialize();
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"easy", "hard"}));
    EXPECT_EQ(saved.Values(), (std::vector<float>{0.5f, 2.0f}));

    Table loaded;
    // An entry absent from the lists shows that loading replaces the map and does not merge into
    // it.
    loaded.Dictionary()["stale"] = 1.0f;
    loaded.Keys() = saved.Keys();
    loaded.Values() = saved.Values();
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Dictionary(), saved.Dictionary());
}

TEST(SerializableDictionary, ListsOfDifferentLengthsLeaveItEmptyAndNameBothCounts) {
    ScopedLogCapture log;
    Table loaded;
    loaded.Dictionary()["stale"] = 1.0f;
    loaded.Keys() = {"a", "b", "c"};
    loaded.Values() = {1.0f, 2.0f};
    loaded.OnAfterDeserialize();
    // Not even the two complete pairs are kept, nor the entry from before.
    EXPECT_TRUE(loaded.Dictionary().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "[SerializableDictionary] there are 3 _keys and 2 _values after deserialization. "
                                   "Make sure that both key and value types are serializable.");
}

TEST(SerializableDictionary, ARepeatedKeyIsAnErrorAndLeavesItEmpty) {
    ScopedLogCapture log;
    Table loaded;
    loaded.Keys() = {"a", "b", "a"};
    loaded.Values() = {1.0f, 2.0f, 3.0f};
    loaded.OnAfterDeserialize();
    EXPECT_TRUE(loaded.Dictionary().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // Positions count from zero, so the second "a" is at 2.
    EXPECT_TRUE(log.Contains("position 2"));
}

} // namespace
} // namespace twinspot
