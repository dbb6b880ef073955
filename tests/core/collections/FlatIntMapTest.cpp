/*
 * Checks FlatIntMap against std::map by applying the same random operations to both and comparing
 * results and counts after each step. A second test covers lookups and erasure on an empty map.
 */
#include "core/collections/FlatIntMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace twinspot {
namespace {

TEST(FlatIntMap, FindSetAndEraseAgreeWithAnOrderedMapUnderChurn) {
    // Few distinct keys over a small table: long probe runs, wrap-around and backward shifts.
    for (const std::uint64_t stride : {1ull, 16ull, 4096ull}) {
        // Seeded with the stride, so a failing step number can be reproduced.
        std::mt19937_64 random(stride);
        FlatIntMap<int> map;
        std::map<std::uint64_t, int> reference;
        for (int step = 0; step < 20000; ++step) {
            // At most 64 distinct keys, zero among them, so sets and erases keep hitting the same
            // entries. With stride 4096 the low twelve bits of each key are zero.
            const std::uint64_t key = (random() % 64) * stride;
            switch (random() % 3) {
            case 0:
                map.Set(key, step);
                reference[key] = step;
                break;
            case 1:
                ASSERT_EQ(map.Erase(key), reference.erase(key) == 1) << "step " << step;
                break;
            default: {
                const int* found = map.Find(key);
                const auto it = reference.find(key);
                ASSERT_EQ(found != nullptr, it != reference.end()) << "step " << step;
                if (found) {
                    ASSERT_EQ(*found, it->second);
                }
            }
            }
            ASSERT_EQ(map.Count(), reference.size());
        }
        for (const auto& [key, value] : reference) {
            ASSERT_NE(map.Find(key), nullptr);
            EXPECT_EQ(*map.Find(key), value);
        }
        map.Clear();
        EXPECT_EQ(map.Count(), 0u);
        // The reference is not cleared, so it still supplies a key that was present before Clear.
        EXPECT_EQ(map.Find(reference.empty() ? 0 : reference.begin()->first), nullptr);
    }
}

TEST(FlatIntMap, EmptyMapFindsAndErasesNothing) {
    FlatIntMap<int> map;
    EXPECT_EQ(map.Find(7), nullptr);
    EXPECT_FALSE(map.Erase(7));
}

} // namespace
} // namespace twinspot
