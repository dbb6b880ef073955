#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ChangeMeasure.h"

namespace twinspot::content {
namespace {

RgbImage Plain(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    return image;
}

void Disc(RgbImage& image, Vec2 centre, double radius, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) <= radius) {
                std::uint8_t* p = image.At(x, y);
                p[0] = r;
                p[1] = g;
                p[2] = b;
            }
        }
    }
}

TEST(ChangeMeasure, LabOfKnownColours) {
    struct Case {
        std::uint8_t r, g, b;
        double l, a, bb;
    };
    // Reference values of sRGB (D65) colours.
    const Case cases[] = {{255, 255, 255, 100.0, 0.0, 0.0},
                          {0, 0, 0, 0.0, 0.0, 0.0},
                          {255, 0, 0, 53.24, 80.09, 67.20},
                          {0, 0, 255, 32.30, 79.19, -107.86},
                          {128, 128, 128, 53.59, 0.0, 0.0}};
    for (const auto& c : cases) {
        const Lab lab = LabOf(c.r, c.g, c.b);
        EXPECT_NEAR(lab.l, c.l, 0.05) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_NEAR(lab.a, c.a, 0.1) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_NEAR(lab.b, c.bb, 0.1) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// A disc drawn into the second image: its size at play size, its lightness step, and the pixels that
// change too little to count.
TEST(ChangeMeasure, DiscMeasuresItsEqualAreaDiameterAndLightnessStep) {
    struct Case {
        const char* name;
        std::uint8_t r, g, b;
        double radius;
        double diameter;
        double lightness;
    };
    // On mid grey (L* 53.6): black steps 53.6, white 46.4; a grey of L* 60.4 moves by under 20 and counts as
    // no change at all.
    const Case cases[] = {{"black", 0, 0, 0, 40.0, 40.0, 53.6},
                          {"white", 255, 255, 255, 60.0, 60.0, 46.4},
                          {"faint", 145, 145, 145, 60.0, 0.0, 0.0}};
    for (const auto& c : cases) {
        const RgbImage first = Plain(400, 300, 128, 128, 128);
        RgbImage second = first;
        Disc(second, {200.0, 150.0}, c.radius, c.r, c.g, c.b);
        const std::vector<RotatedRect> areas{{{200.0, 150.0}, 180.0, 180.0, 0.0}};
        // Half a reference unit per pixel: the disc's pixel diameter halves.
        const auto m = MeasureChanges(areas, PixelView::Of(first), PixelView::Of(second), 0.5);
        ASSERT_EQ(m.size(), 1U);
        EXPECT_NEAR(m[0].diameter, c.diameter, 0.6) << c.name;
        EXPECT_NEAR(m[0].lightnessStep, c.lightness, 0.3) << c.name;
        EXPECT_EQ(m[0].creditedElsewhere, 0) << c.name;
    }
}

TEST(ChangeMeasure, ChangeSeenOnlyInHueHasALargeColourDistanceAndALowLightnessStep) {
    // Red (L* 53.2) replaced by a grey of nearly the same lightness.
    const RgbImage first = Plain(200, 200, 255, 0, 0);
    const RgbImage second = Plain(200, 200, 126, 126, 126);
    const std::vector<RotatedRect> areas{{{100.0, 100.0}, 100.0, 100.0, 0.0}};
    const auto m = MeasureChanges(areas, PixelView::Of(first), PixelView::Of(second), 1.0);
    EXPECT_GT(m[0].deltaE, 80.0);
    EXPECT_LT(m[0].lightnessStep, 2.0);
    EXPECT_NEAR(m[0].diameter, 2.0 * std::sqrt(10000.0 / std::numbers::pi), 0.5);
}

TEST(ChangeMeasure, HitRuleCreditsTheNearestCentreAmongTheAreasTheTouchReaches) {
    // A long area and a small one 30 pixels to its right; the touch radius is 100.
    const std::vector<RotatedRect> areas{{{100.0, 100.0}, 200.0, 60.0, 0.0}, {{260.0, 100.0}, 60.0, 60.0, 0.0}};
    struct Case {
        const char* name;
        Vec2 tap;
        int credited;
    };
    const Case cases[] = {
        {"inside the first, near its centre", {90.0, 100.0}, 0},
        // Inside the first area, 90 from its centre but only 70 from the second's.
        {"inside the first, at its far end", {190.0, 100.0}, 1},
        {"between both, nearer the second", {215.0, 100.0}, 1},
        {"out of every reach", {100.0, 400.0}, -1},
        {"within the touch radius only", {100.0, 200.0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreditedArea(areas, c.tap), c.credited) << c.name;
    }
    // On equal distances the earlier area wins.
    const std::vector<RotatedRect> twins{{{100.0, 100.0}, 60.0, 60.0, 0.0}, {{200.0, 100.0}, 60.0, 60.0, 0.0}};
    EXPECT_EQ(CreditedArea(twins, {150.0, 100.0}), 0);
}

TEST(ChangeMeasure, ChangedPixelsNearerAnotherCentreAreCountedAsCreditedElsewhere) {
    const RgbImage first = Plain(500, 200, 255, 255, 255);
    RgbImage second = first;
    // A blob at the first area's right end, nearer the second area's centre than its own.
    Disc(second, {192.0, 100.0}, 7.0, 0, 0, 0);
    const std::vector<RotatedRect> areas{{{100.0, 100.0}, 200.0, 60.0, 0.0}, {{260.0, 100.0}, 60.0, 60.0, 0.0}};
    const auto m = MeasureChanges(areas, PixelView::Of(first), PixelView::Of(second), 1.0);
    EXPECT_GT(m[0].changedPixels, 100);
    EXPECT_EQ(m[0].creditedElsewhere, m[0].changedPixels);
    // The same blob near the first area's centre is credited to it.
    RgbImage centred = first;
    Disc(centred, {100.0, 100.0}, 7.0, 0, 0, 0);
    EXPECT_EQ(MeasureChanges(areas, PixelView::Of(first), PixelView::Of(centred), 1.0)[0].creditedElsewhere, 0);
}

TEST(ChangeMeasure, DifficultyFallsWithSizeAndContrastAndRisesWithClutter) {
    ChangeMeasure base;
    base.diameter = 100.0;
    base.lightnessStep = 35.0;
    base.clutter = 0.1;
    struct Case {
        const char* name;
        ChangeMeasure easier;
    };
    ChangeMeasure larger = base;
    larger.diameter = 180.0;
    ChangeMeasure starker = base;
    starker.lightnessStep = 55.0;
    ChangeMeasure plainer = base;
    plainer.clutter = 0.0;
    const Case cases[] = {{"larger", larger}, {"starker", starker}, {"plainer", plainer}};
    const double reference = PictureDifficulty({base});
    for (const auto& c : cases) {
        EXPECT_LT(PictureDifficulty({c.easier}), reference) << c.name;
    }
    ChangeMeasure hardest;
    hardest.diameter = 10.0;
    hardest.lightnessStep = 5.0;
    hardest.clutter = 1.0;
    EXPECT_DOUBLE_EQ(PictureDifficulty({hardest}), 100.0);
    // A picture is as hard as its differences on average.
    EXPECT_NEAR(PictureDifficulty({base, hardest}), (reference + 100.0) / 2.0, 0.1);
}

} // namespace
} // namespace twinspot::content
