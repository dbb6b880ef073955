#include <gtest/gtest.h>

#include "gameplay/hittest/CollisionUtils.h"
#include "gameplay/hittest/DifferenceTracker.h"
#include "gameplay/hittest/ImageFitting.h"
#include "gameplay/hittest/TapDetector.h"

namespace twinspot {
namespace {

constexpr float RADIUS = 20.0f;

Point PixelPoint(int number, Vector2 centre, float width, float height, float rotation = 0.0f) {
    return Point{centre, width, height, number, Shape::Rectangle, rotation};
}

TEST(CollisionUtils, CornersTurnCounterClockwise) {
    const auto corners = CollisionUtils::CalculateBounds({0, 0}, 4, 2, 90);
    // (-2, 1) turned by 90 degrees is (-1, -2).
    EXPECT_NEAR(corners[0].x, -1.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, -2.0f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 2.0f, 1e-5f);
}

TEST(CollisionUtils, CircleAgainstRotatedRectangle) {
    struct Case {
        const char* what;
        Vector2 tap;
        float radius;
        float rotation;
        bool hit;
    };
    // Rectangle 200 x 50 centred at (500, 500).
    const Case cases[] = {
        {"centre", {500, 500}, RADIUS, 0, true},
        {"edge, inside", {599, 500}, RADIUS, 0, true},
        {"outside but within the touch radius of the edge", {615, 500}, RADIUS, 0, true},
        {"beyond the touch radius", {625, 500}, RADIUS, 0, false},
        {"turned 90: 90 above the centre is inside", {500, 590}, RADIUS, 90, true},
        {"turned 90: 90 right of the centre is outside", {590, 500}, RADIUS, 90, false},
        {"turned 45: a corner of the unturned rectangle", {595, 520}, 5.0f, 45, false},
        {"turned 45: on the turned long axis", {560, 560}, 5.0f, 45, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollisionUtils::TestCircleRect(c.tap, c.radius, {500, 500}, 200, 50, c.rotation), c.hit) << c.what;
    }
}

TEST(CollisionUtils, DegenerateAreasDoNotBreakTheTest) {
    EXPECT_TRUE(CollisionUtils::TestCircleRect({0, 0}, 1, {0, 0}, 0, 0, 0));
    EXPECT_FALSE(CollisionUtils::TestCircleRect({5, 5}, 1, {0, 0}, 0, 0, 0));
}

TEST(DifferenceTracker, NearestCentreDecidesAndFoundOnesAreDoubled) {
    DifferenceTracker tracker;
    // Stored fractions of a 1000 x 500 image: two overlapping areas and one apart.
    tracker.SetPicture({Point{{0.30f, 0.5f}, 0.2f, 0.2f, 0, Shape::Rectangle, 0},
                        Point{{0.36f, 0.5f}, 0.2f, 0.2f, 1, Shape::Circle, 0},
                        Point{{0.80f, 0.2f}, 0.05f, 0.1f, 2, Shape::Rectangle, 0}},
                       {1000, 500});
    ASSERT_EQ(tracker.AllPoints()[1].Center, (Vector2{360, 250}));
    EXPECT_EQ(tracker.AllPoints()[2].Width, 50.0f);

    auto result = tracker.TryOverlap({350, 250}, RADIUS);
    ASSERT_EQ(result.status, OverlapStatus::Found);
    EXPECT_EQ(result.point->Number, 1);
    // The same spot again: the nearest (number 1) is found, although number 0 is still open.
    EXPECT_EQ(tracker.TryOverlap({350, 250}, RADIUS).status, OverlapStatus::Doubled);
    EXPECT_EQ(tracker.TryOverlap({290, 250}, RADIUS).point->Number, 0);
    EXPECT_EQ(tracker.TryOverlap({10, 10}, RADIUS).status, OverlapStatus::NotFound);
    EXPECT_EQ(tracker.ClosedPoints().size(), 1u);
    EXPECT_EQ(tracker.ClosedPoints()[0].Number, 2);
}

TEST(DifferenceTracker, EqualDistancesGoToTheEarlierDifference) {
    DifferenceTracker tracker;
    tracker.SetPicture({PixelPoint(0, {0.4f, 0.5f}, 0.2f, 0.2f), PixelPoint(1, {0.6f, 0.5f}, 0.2f, 0.2f)}, {100, 100});
    EXPECT_EQ(tracker.TryOverlap({50, 50}, 1.0f).point->Number, 0);
}

TEST(ImageFitting, LetterboxingFollowsThePivot) {
    // A 200 x 100 image in a 400 x 400 element centred on its pivot: drawn 400 x 200, bands above and below.
    const LayoutRect rect{-200, -200, 400, 400};
    const Vector2 image{200, 100};
    const auto fitted = ImageFitting::Fit(image, rect, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(fitted.drawnWidth, 400);
    EXPECT_FLOAT_EQ(fitted.drawnHeight, 200);
    EXPECT_FLOAT_EQ(fitted.offsetX, 0);
    EXPECT_FLOAT_EQ(fitted.offsetY, 100);
    // A tall image in a wide element: bands at the sides; a tap in a band maps outside 0..width.
    const auto tall = ImageFitting::Fit({100, 200}, rect, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(tall.drawnWidth, 200);
    EXPECT_FLOAT_EQ(tall.offsetX, 100);
    EXPECT_LT(ImageFitting::LocalToPixel({-150, 0}, {100, 200}, rect, {0.5f, 0.5f}).x, 0.0f);

    const Vector2 pixel = ImageFitting::LocalToPixel({100, 50}, image, rect, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(pixel.x, 150);
    EXPECT_FLOAT_EQ(pixel.y, 75);
    const Vector2 back = ImageFitting::PixelToLocal(pixel, image, rect, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 50);
    EXPECT_FLOAT_EQ(ImageFitting::PixelWidthToRect(50, rect, image), 100);
}

// Taps on an element that letterboxes a tall image: the side bands map outside the image and reach a
// difference only through the touch circle.
TEST(TapVerdict, LetterboxedImagesHitOnlyThroughTheTouchRadius) {
    const LayoutRect element{-200, -200, 400, 400};
    const Vector2 pivot{0.5f, 0.5f};
    const Vector2 image{100, 200}; // drawn 200 x 400, bands of 100 at either side
    struct Case {
        const char* what;
        Vector2 local;
        OverlapStatus status;
    };
    const Case cases[] = {
        {"on the difference", {-90, 0}, OverlapStatus::Found},
        {"in the band, within the radius of its edge", {-120, 0}, OverlapStatus::Found},
        {"in the band, beyond the radius", {-160, 0}, OverlapStatus::NotFound},
        {"the mirrored band on the far side", {190, 0}, OverlapStatus::NotFound},
    };
    for (const Case& c : cases) {
        DifferenceTracker tracker;
        // Pixel centre (5, 100), 10 x 20 pixels: touching the image's left edge.
        tracker.SetPicture({PixelPoint(0, {0.05f, 0.5f}, 0.1f, 0.1f)}, image);
        const Vector2 pixel = ImageFitting::LocalToPixel(c.local, image, element, pivot);
        EXPECT_EQ(tracker.TryOverlap(pixel, RADIUS).status, c.status) << c.what << " (pixel x " << pixel.x << ")";
    }
}

TEST(TapDetector, LongMovementsAreSwipes) {
    TapDetector detector;
    detector.OnPress({100, 100});
    EXPECT_TRUE(detector.IsTapOnRelease({124, 132})); // exactly 40 pixels
    EXPECT_FALSE(detector.IsTapOnRelease({141, 100}));
}

} // namespace
} // namespace twinspot
