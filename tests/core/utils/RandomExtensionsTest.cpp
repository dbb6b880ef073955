/*
 * Checks the random picks, the shuffle and the chance test that draw from EngineRandom. The
 * frequency tests make many draws from a fixed seed and compare the counts with the expected
 * shares. The edge tests instead seed the engine so that the next draw is exactly 0 or 1, which
 * random sampling would hardly ever reach. The weighted picks come in two forms, by element and by
 * index, and both are run on the same draw.
 */
#include "core/utils/RandomExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/EngineRandom.h"
#include "core/utils/RandomSeeding.h"

namespace twinspot {
namespace {

// Reseeding before each test keeps the counts the same in every run and independent of the order
// of the tests.
class RandomExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { SeedRandomSources(777); }
};

// Each item is expected 10000 times with a standard deviation of about 87, so 400 is a wide
// margin. An empty container gives a default-constructed element and leaves the engine's state
// untouched. The set shows that the container needs no access by index.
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

// The shuffle leaves no item in its place once there are at least two, and two items have only one
// such order. A single item and an empty list come back as they are.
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
        // For {1, 2, 3, 0} the walk goes 0, 1, 2, 3 and back to 0 in 4 steps. For {1, 0, 3, 2} it
        // would be back after 2, as that order consists of two separate swaps.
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
    // 30000 / 6 = 5000 per cycle, with a standard deviation of about 65, so a deviation of 300
    // would point to a real bias.
    for (const auto& [cycle, count] : seen) {
        EXPECT_NEAR(count, DRAWS / 6, 300);
    }
}

// The weights add up to 4, so "rare" gets a quarter and "common" three quarters. The zero weight
// sits behind a positive one: a point up to 1 is taken by "rare" and a point above 1 goes on to
// "common".
TEST_F(RandomExtensionsTest, ElementByWeightFollowsTheWeights) {
    const std::vector<std::pair<std::string, float>> weights{{"rare", 1.0f}, {"never", 0.0f}, {"common", 3.0f}};
    std::map<std::string, int> counts;
    constexpr int DRAWS = 40000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[RandomExtensions::RandomElementByWeight(weights, std::string("default"))];
    }
    EXPECT_NEAR(counts["rare"], DRAWS / 4, 400);
    EXPECT_NEAR(counts["common"], DRAWS * 3 / 4, 400);
    // Uses count because operator[] would insert the missing key.
    EXPECT_EQ(counts.count("never"), 0u);
    EXPECT_EQ(counts.count("default"), 0u);
}

// Seeds whose first engine draw is an end of [0, 1]: the walk's r is then exactly 0, or exactly the sum.
constexpr std::uint64_t LOWEST_DRAW_SEED = 15115159;
constexpr std::uint64_t HIGHEST_DRAW_SEED = 8280086;

// Seeds the engine source so that its next draw is the given end of [0, 1].
void NextDrawIs(float end) {
    // The seeds fit only the engine's present generator. The check below therefore verifies the
    // draw first, and the second seeding puts back the number that the check used up. A failed
    // ASSERT leaves only this helper, so the calling test goes on.
    const std::uint64_t seed = end == 0.0f ? LOWEST_DRAW_SEED : HIGHEST_DRAW_SEED;
    EngineRandom::Seed(seed);
    ASSERT_EQ(EngineRandom::Value(), end) << "seed " << seed;
    EngineRandom::Seed(seed);
}

// Every weight takes part in the walk, zero and negative ones too; only a walk that reaches no item
// falls back.
TEST_F(RandomExtensionsTest, WeightedPicksWalkEveryWeightInOrder) {
    using Weights = std::vector<std::pair<std::string, float>>;
    // One row serves both forms of the pick. They fall back differently: the element form returns
    // the given default, the index form gives 0 for the single unreached weight and -1 when there
    // are no weights.
    struct Case {
        const char* what;
        Weights weights;
        float draw;
        const char* element;
        int index;
    };
    // The draw times the sum gives the point r, and the first item whose running total is at least
    // r is taken. With 2, -1 and 1 the sum is 2, so a draw of 1 gives r = 2, which "a" already
    // reaches. With a single -2 a draw of 0 gives r = 0, above the total of -2, so nothing is
    // reached; a draw of 1 gives r = -2, which is.
    const Case cases[] = {
        {"a zero weight in front is reached by a draw of 0", {{"a", 0.0f}, {"b", 1.0f}, {"c", 0.0f}}, 0.0f, "a", 0},
        {"a zero weight behind the sum is never reached", {{"a", 0.0f}, {"b", 1.0f}, {"c", 0.0f}}, 1.0f, "b", 1},
        {"all weights zero: the first", {{"a", 0.0f}, {"b", 0.0f}}, 1.0f, "a", 0},
        {"a negative weight takes its share off the sum", {{"a", 2.0f}, {"b", -1.0f}, {"c", 1.0f}}, 1.0f, "a", 0},
        {"a negative sum: the lowest draw reaches nothing", {{"a", -2.0f}}, 0.0f, "default", 0},
        {"a negative sum: the highest draw reaches it", {{"a", -2.0f}}, 1.0f, "a", 0},
        {"no weights at all", {}, 0.0f, "default", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NextDrawIs(c.draw);
        EXPECT_EQ(RandomExtensions::RandomElementByWeight(c.weights, std::string("default")), c.element);
        std::vector<float> array;
        for (const auto& [element, weight] : c.weights) {
            array.push_back(weight);
        }
        // The pick above used up the prepared draw, so it has to be set again for the index form
        // to walk to the same point.
        NextDrawIs(c.draw);
        EXPECT_EQ(RandomExtensions::IndexByWeight(array), c.index);
    }
}

// The weights add up to 4, which gives shares of 0.5 / 4 = 1/8, 0, 1.5 / 4 = 3/8 and 2 / 4 = 1/2
// of the 40000 draws.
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
        // A chance of exactly 0 is left out here because a draw of 0 would still succeed; it only
        // has to stay within the tolerance above. Below 0 no draw can succeed, and from 1 on none
        // can fail.
        if (c.chance < 0.0f || c.chance >= 1.0f) {
            EXPECT_EQ(successes, c.expected == 0.0 ? 0 : DRAWS) << c.chance;
        }
    }
}

// Both ends of the draw are included: a chance equal to the draw succeeds.
TEST_F(RandomExtensionsTest, TryChanceAtTheEndsOfTheDraw) {
    struct Case {
        float draw;
        float chance;
        bool succeeds;
    };
    // The draw succeeds when it isn't above the chance. Even the slightly negative -0.001 is
    // therefore impossible, while 0.999 still fails on the highest draw.
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {0.0f, -0.001f, false},
        {1.0f, 1.0f, true},
        {1.0f, 0.999f, false},
    };
    for (const Case& c : cases) {
        NextDrawIs(c.draw);
        EXPECT_EQ(RandomExtensions::TryChance(c.chance), c.succeeds) << "draw " << c.draw << ", chance " << c.chance;
    }
}

} // namespace
} // namespace twinspot
