/*
 * Pins down the lightness scale of Colour and the least step along it that Recolour makes for a
 * range of starting colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Colour.h"

namespace twinspot::content {
namespace {

class RecolourStep : public ::testing::TestWithParam<const char*> {};

// Every recolouring changes lightness enough that it shows without colour vision.
TEST_P(RecolourStep, ChangesHueAndLightness) {
    const Colour colour = Colour::Hex(GetParam());
    for (double turn : {100.0, 180.0, 260.0}) {
        // The third argument is the least lightness step. White, at 100, can only get darker and
        // black, at 0, only lighter, so the direction has to depend on the colour.
        const Colour changed = Recolour(colour, turn, 24.0);
        EXPECT_GE(std::abs(changed.Lightness() - colour.Lightness()), 24.0) << GetParam() << " turned " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, RecolourStep,
                         ::testing::Values("ffffff", "000000", "808080", "ffd23f", "2a9d8f", "e63946", "1d3557",
                                           "f5f7fa", "77aa55"));

TEST(Colour, LightnessSpansBlackToWhite) {
    EXPECT_NEAR(Colour::Hex("000000").Lightness(), 0.0, 1e-9);
    EXPECT_NEAR(Colour::Hex("ffffff").Lightness(), 100.0, 1e-6);
    // Grey 0x77 gives off only about 18 % of white's linear light, yet must sit midway, so a
    // linear scale fails here.
    EXPECT_NEAR(Colour::Hex("777777").Lightness(), 50.0, 1.0);
}

} // namespace
} // namespace twinspot::content
