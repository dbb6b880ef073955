/*
 * Checks a seeded random generator and the two run-wide generators beside it: repeatable
 * sequences, the limits of each kind of range, and the evenness of the draws. Most tests build
 * their own RandomSource from a fixed seed, so the statistical checks meet the same draws in each
 * run. The seeding test alone uses the shared engine and extensions generators, and it reseeds
 * both before each comparison. The uniformity tests sort draws into counts and hold the ChiSquare
 * result against a critical value.
 */
#include "core/utils/RandomSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/utils/EngineRandom.h"
#include "core/utils/Extensions.h"
#include "core/utils/RandomSeeding.h"

namespace twinspot {
namespace {

// Pearson's chi-square statistic of observed counts against equal expected counts.
double ChiSquare(const std::vector<int>& counts, int draws) {
    // Needs at least one bucket and one draw, or the divisions break down; 70000 draws over 7
    // buckets expect 10000 in each.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (const int count : counts) {
        // A count of 10100 where 10000 is expected adds 100 * 100 / 10000 = 1.
        sum += (count - expected) * (count - expected) / expected;
    }
    return sum;
}

TEST(RandomSource, SameSeedSameSequenceOtherSeedOtherSequence) {
    RandomSource a(42), b(42), c(43);
    std::vector<std::uint64_t> fromA, fromB, fromC;
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.NextUInt64());
        fromB.push_back(b.NextUInt64());
        fromC.push_back(c.NextUInt64());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    // Reseeding starts the sequence over.
    a.Seed(42);
    EXPECT_EQ(a.NextUInt64(), fromA[0]);
    // Both calls may fall within one clock tick and must still give different seeds.
    EXPECT_NE(RandomSource::TimeBasedSeed(), RandomSource::TimeBasedSeed());
}

TEST(RandomSource, SeedingTheRunMakesBothSourcesReproducibleAndDistinct) {
    SeedRandomSources(7);
    const float engineFirst = EngineRandom::Value();
    const double extensionsFirst = Extensions::Rng().NextDouble();
    SeedRandomSources(7);
    EXPECT_EQ(EngineRandom::Value(), engineFirst);
    EXPECT_EQ(Extensions::Rng().NextDouble(), extensionsFirst);
    // The two generators do not run in lockstep.
    SeedRandomSources(7);
    // Compares the states before either generator has drawn, so the next line compares their first
    // numbers.
    EXPECT_NE(EngineRandom::Source(), Extensions::Rng());
    EXPECT_NE(EngineRandom::Source().NextUInt64(), Extensions::Rng().NextUInt64());
}

struct IntRangeCase {
    int min;
    int max;
    int low; // smallest possible result
    int high; // largest possible result
};

class RandomSourceIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomSourceIntRange, StaysWithinBoundsAndReachesBothEnds) {
    const auto& c = GetParam();
    RandomSource random(11);
    bool sawLow = false, sawHigh = false;
    // The widest case has six possible results, so missing an end in 2000 draws is practically
    // impossible.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(c.min, c.max);
        ASSERT_GE(value, c.low);
        ASSERT_LE(value, c.high);
        sawLow |= value == c.low;
        sawHigh |= value == c.high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomSourceIntRange,
                         ::testing::Values(IntRangeCase{0, 2, 0, 1}, // max excluded
                                           IntRangeCase{-3, 3, -3, 2}, // negative minimum
                                           IntRangeCase{5, 1, 2, 5}, // reversed: (max, min]
                                           IntRangeCase{4, 4, 4, 4})); // empty range gives min

TEST(RandomSource, IntRangeWithEqualEndsDrawsNothingAndFullSpanDoesNotOverflow) {
    // The twin with the same seed stays unused: equality afterwards shows that the call did not
    // advance the state.
    RandomSource random(3), untouched(3);
    EXPECT_EQ(random.Range(9, 9), 9);
    EXPECT_EQ(random, untouched);

    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 64; ++i) {
        // The span is 2^32 - 1 values, too many for an int, so max - min cannot be computed in
        // that type.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    // A zero or negative bound leaves no value to choose from, and the result is 0.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-5), 0);
}

TEST(RandomSource, FloatRangeIncludesBothEndsInEitherOrder) {
    RandomSource random(5);
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(2.0f, -1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 2.0f);
        // Neither 0.1 nor 0.3 is exact in binary, so scaling and shifting a draw may round just
        // past an end; the result must stay inside.
        const float tight = random.Range(0.1f, 0.3f);
        ASSERT_GE(tight, 0.1f);
        ASSERT_LE(tight, 0.3f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomSource, DoublesAreUniformInUnitInterval) {
    RandomSource random(2024);
    constexpr int DRAWS = 100000;
    std::vector<int> buckets(20, 0);
    double sum = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += d;
        // The check for d < 1 keeps the index at 19 or less; d = 0.37 gives 7.4 and lands in
        // bucket 7.
        ++buckets[static_cast<std::size_t>(d * 20.0)];
    }
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.01);
    // 19 degrees of freedom: 43.8 is the 0.1 % critical value.
    EXPECT_LT(ChiSquare(buckets, DRAWS), 43.8);
}

TEST(RandomSource, BoundedIntegersAreUnbiased) {
    // A small bound hides the bias of a plain modulo; with a bound of 3 * 2^62 a plain modulo would put
    // 62.5 % of the draws into the lower half.
    RandomSource random(99);
    constexpr int DRAWS = 70000;
    std::vector<int> counts(7, 0);
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[static_cast<std::size_t>(random.Next(7))];
    }
    EXPECT_LT(ChiSquare(counts, DRAWS), 22.5); // 6 degrees of freedom, 0.1 %

    // Modulo would fold the top quarter of the 64-bit values onto the lowest third of this range:
    // 50 % + 12.5 % = 62.5 % in the lower half, far outside the tolerance below.
    const std::uint64_t bound = (std::uint64_t{1} << 63) + (std::uint64_t{1} << 62);
    int lowHalf = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t value = random.NextBelow(bound);
        ASSERT_LT(value, bound);
        lowHalf += value < bound / 2 ? 1 : 0;
    }
    EXPECT_NEAR(lowHalf / 20000.0, 0.5, 0.02);
}

} // namespace
} // namespace twinspot
