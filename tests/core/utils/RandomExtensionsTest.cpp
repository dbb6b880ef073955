#include "core/utils/RandomExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/RandomSeeding.h"

namespace twinspot {
namespace {

class RandomExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { SeedRandomSources(777); }
};

TEST_F(RandomExtensionsTest, RandomElementIsUniformAndEmptyGivesTheEmptyValueWithoutDrawing) {
    const std::vector<std::string> items{"a", "b", "c", "d"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 40000; ++i) {
        ++counts[RandomExtensions::RandomElement(items)];
    }
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [item, count] : counts) {
        EXPECT_NEAR(count, 10000, 400) << item;
    }

    const RandomSource before = EngineRandom::Source();
    EXPECT_EQ(RandomExtensions::RandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomExtensions::RandomElement(std::set<int>{}), 0);
    EXPECT_EQ(EngineRandom::Source(), before);
}

TEST_F(RandomExtensionsTest, ShuffleOfOneIsItselfAndOfTwoAlwaysSwaps) {
    EXPECT_EQ(RandomExtensions::Shuffle(std::vector<int>{8}), std::vector<int>{8});
    EXPECT_TRUE(RandomExtensions::Shuffle(std::vector<int>{}).empty());
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(RandomExtensions::Shuffle(std::vector<int>{1, 2}), (std::vector<int>{2, 1}));
    }
}

TEST_F(RandomExtensionsTest, ShuffleReturnsACopyInAUniformlyRandomSingleCycle) {
    const std::vector<int> source{0, 1, 2, 3};
    std::map<std::vector<int>, int> seen;
    constexpr int DRAWS = 30000;
    for (int i = 0; i < DRAWS; ++i) {
        const auto shuffled = RandomExtensions::Shuffle(source);
        // Following item positions from 0 must visit all four before coming back: one cycle, no fixed point.
        int position = 0, steps = 0;
        do {
            position = shuffled[static_cast<std::size_t>(position)];
            ++steps;
        } while (position != 0);
        ASSERT_EQ(steps, 4);
        ++seen[shuffled];
    }
    EXPECT_EQ(source, (std::vector<int>{0, 1, 2, 3}));
    // There are (4 - 1)! = 6 cycles of four items, each equally likely.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [cycle, count] : seen) {
        EXPECT_NEAR(count, DRAWS / 6, 300);
    }
}

TEST_F(RandomExtensionsTest, ElementByWeightFollowsTheWeights) {
    const std::vector<std::pair<std::string, float>> weights{{"rare", 1.0f}, {"never", 0.0f}, {"common", 3.0f}};
    std::map<std::string, int> counts;
    constexpr int DRAWS = 40000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[RandomExtensions::RandomElementByWeight(weights, std::string("default"))];
    }
    EXPECT_NEAR(counts["rare"], DRAWS / 4, 400);
    EXPECT_NEAR(counts["common"], DRAWS * 3 / 4, 400);
    EXPECT_EQ(counts.count("never"), 0u);
    EXPECT_EQ(counts.count("default"), 0u);
}

TEST_F(RandomExtensionsTest, ElementByWeightFallsBackToTheDefault) {
    const std::map<int, float> empty;
    const std::map<int, float> allZero{{1, 0.0f}, {2, 0.0f}};
    const std::map<int, float> negative{{1, -2.0f}};
    EXPECT_EQ(RandomExtensions::RandomElementByWeight(empty, -1), -1);
    EXPECT_EQ(RandomExtensions::RandomElementByWeight(allZero, -1), -1);
    EXPECT_EQ(RandomExtensions::RandomElementByWeight(negative, -1), -1);
    // A single positive weight is always chosen, wherever it stands.
    const std::map<int, float> single{{1, 0.0f}, {2, 0.5f}, {3, 0.0f}};
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(RandomExtensions::RandomElementByWeight(single, -1), 2);
    }
}

TEST_F(RandomExtensionsTest, IndexByWeightFollowsTheWeights) {
    const std::vector<float> weights{0.5f, 0.0f, 1.5f, 2.0f};
    std::vector<int> counts(weights.size(), 0);
    constexpr int DRAWS = 40000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[static_cast<std::size_t>(RandomExtensions::IndexByWeight(weights))];
    }
    EXPECT_NEAR(counts[0], DRAWS / 8, 300);
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2], DRAWS * 3 / 8, 400);
    EXPECT_NEAR(counts[3], DRAWS / 2, 400);

    // No usable weight: no index rather than an index past the end.
    EXPECT_EQ(RandomExtensions::IndexByWeight({}), -1);
    const std::vector<float> zeros{0.0f, 0.0f};
    EXPECT_EQ(RandomExtensions::IndexByWeight(zeros), -1);
}

TEST_F(RandomExtensionsTest, TryChanceSucceedsAsOftenAsTheChance) {
    struct Case {
        float chance;
        double expected;
    };
    for (const Case c : {Case{0.0f, 0.0}, Case{-1.0f, 0.0}, Case{0.25f, 0.25}, Case{1.0f, 1.0}, Case{2.0f, 1.0}}) {
        int successes = 0;
        constexpr int DRAWS = 20000;
        for (int i = 0; i < DRAWS; ++i) {
            successes += RandomExtensions::TryChance(c.chance) ? 1 : 0;
        }
        EXPECT_NEAR(successes / static_cast<double>(DRAWS), c.expected, 0.01) << c.chance;
        if (c.expected == 0.0 || c.expected == 1.0) {
            EXPECT_EQ(successes, c.expected == 0.0 ? 0 : DRAWS) << c.chance;
        }
    }
}

} // namespace
} // namespace twinspot
