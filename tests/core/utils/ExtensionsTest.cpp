/*
 * Checks the Gaussian draw, the shuffle and the index search of Extensions. The random tests
 * reseed the sources first, then either compare frequencies with theory or copy the generator and
 * replay its draws. Comparing generator states also shows how many numbers a call consumed.
 */
#include "core/utils/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/utils/RandomSeeding.h"

namespace twinspot {
namespace {

// The fixed seed makes every run draw the same numbers, so the statistical limits below can't fail
// now and then by chance.
class ExtensionsRandom : public ::testing::Test {
protected:
    void SetUp() override { SeedRandomSources(20240501); }
};

// Without spread the draw has no influence, which leaves the rounding visible: 2.5 goes to 2 and
// -3.5 to -4, both even.
TEST_F(ExtensionsRandom, GaussianWithoutSpreadIsTheMean) {
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Extensions::GetGaussianNumber(10, 0), 10);
    }
    // A mean on a half rounds to the even neighbour.
    EXPECT_EQ(Extensions::GetGaussianNumber(2.5, 0), 2);
    EXPECT_EQ(Extensions::GetGaussianNumber(-3.5, 0), -4);
}

// The mean of 40000 draws has a standard error of 15 / 200 = 0.075, so the tolerance of 0.3 is
// four standard errors wide.
TEST_F(ExtensionsRandom, GaussianFollowsTheNormalDistribution) {
    constexpr int DRAWS = 40000;
    double sum = 0.0, squares = 0.0;
    int withinOneSigma = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const double x = Extensions::GetGaussianNumber(100, 15);
        sum += x;
        squares += x * x;
        withinOneSigma += std::abs(x - 100) <= 15 ? 1 : 0;
    }
    const double mean = sum / DRAWS;
    const double stddev = std::sqrt(squares / DRAWS - mean * mean);
    EXPECT_NEAR(mean, 100.0, 0.3);
    // Rounding to integers adds a uniform error of variance 1/12.
    EXPECT_NEAR(stddev, std::sqrt(225.0 + 1.0 / 12.0), 0.3);
    // |x - 100| <= 15 on integers: P(|z| <= 15.5 / 15) ~ 0.699.
    EXPECT_NEAR(withinOneSigma / static_cast<double>(DRAWS), 0.699, 0.01);
}

// Replays the call on a copy of the generator. The first number sets the radius and the second the
// angle, so swapping them changes the result. Taking 1 - u1 turns a draw of 0 into log(1) instead
// of log(0). Equal states at the end prove that exactly two numbers were used.
TEST_F(ExtensionsRandom, GaussianDrawsTwoNumbersFromItsOwnGenerator) {
    RandomSource expected = Extensions::Rng();
    const double u1 = expected.NextDouble();
    const double u2 = expected.NextDouble();
    const double z = std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(6.283185307179586 * (1.0 - u2));
    EXPECT_EQ(Extensions::GetGaussianNumber(0, 1000), static_cast<int>(std::nearbyint(z * 1000)));
    EXPECT_EQ(Extensions::Rng(), expected);
}

// Converting a double outside the int range is undefined in C++, so the result has to be clamped
// before the cast; NaN, which has no nearest end, becomes 0.
TEST_F(ExtensionsRandom, GaussianBeyondTheIntRangeSaturates) {
    EXPECT_EQ(Extensions::GetGaussianNumber(1e12, 0), INT_MAX);
    EXPECT_EQ(Extensions::GetGaussianNumber(-1e12, 0), INT_MIN);
    EXPECT_EQ(Extensions::GetGaussianNumber(std::nan(""), 1), 0);
}

// Each of the 6 orders is expected 10000 times. A count that is off by 100 adds 100 * 100 / 10000
// = 1 to the sum, so small deviations pass and a biased shuffle quickly exceeds the limit.
TEST_F(ExtensionsRandom, ShuffleGivesEveryPermutationEquallyOften) {
    constexpr int DRAWS = 60000;
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        std::array<int, 3> items{1, 2, 3};
        Extensions::Shuffle(items);
        ++seen[items];
    }
    ASSERT_EQ(seen.size(), 6u);
    double chi = 0.0;
    for (const auto& [permutation, count] : seen) {
        chi += (count - DRAWS / 6.0) * (count - DRAWS / 6.0) / (DRAWS / 6.0);
    }
    EXPECT_LT(chi, 20.5); // 5 degrees of freedom, 0.1 %
}

// Lists of one or no items must not draw at all, since an extra draw would shift the sequence for
// every later use of the generator.
TEST_F(ExtensionsRandom, ShuffleKeepsTheItemsAndLeavesTinyListsAlone) {
    std::vector<std::string> items{"a", "b", "c", "d", "e", "f", "g"};
    Extensions::Shuffle(items);
    std::vector<std::string> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));

    const RandomSource before = Extensions::Rng();
    std::vector<int> one{5}, none;
    Extensions::Shuffle(one);
    Extensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Extensions::Rng(), before);
}

// Of the two sevens the first counts, giving 1; a missing item or an empty list gives -1.
TEST(Extensions, FindIndexIsThePositionOfTheFirstEqualItem) {
    const std::vector<int> items{4, 7, 7, 9};
    struct Case {
        int item;
        int index;
    };
    for (const Case c : {Case{4, 0}, Case{7, 1}, Case{9, 3}, Case{5, -1}}) {
        EXPECT_EQ(Extensions::FindIndex(items, c.item), c.index) << c.item;
    }
    EXPECT_EQ(Extensions::FindIndex(std::vector<std::string>{}, std::string("x")), -1);
}

} // namespace
} // namespace twinspot
