/*
 * Checks the two-way mapping between screen pixels and world units, and how the size and viewport
 * setters rescale it. Both tests start from the camera that Portrait() builds, so their expected
 * numbers follow from its centre (3, -2) and size 5.
 */
#include <gtest/gtest.h>

#include "engine/world/OrthographicCamera.h"

namespace twinspot {
namespace {

// A portrait 1080 x 1920 view, 10 world units high (size 5), looking at (3, -2).
OrthographicCamera Portrait() { return OrthographicCamera({3.0f, -2.0f}, 5.0f, {1080.0f, 1920.0f}); }

TEST(OrthographicCamera, MapsScreenCornersAndCentreToTheViewInTheWorld) {
    const auto camera = Portrait();
    // The half width is 5 * 0.5625 = 2.8125, so the left edge lies at x = 0.1875 and the right
    // edge at 5.8125.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    const struct {
        Vector2 screen;
        Vector2 world;
    } cases[] = {
        {{540.0f, 960.0f}, {3.0f, -2.0f}},
        {{0.0f, 0.0f}, {3.0f - halfWidth, -7.0f}},
        {{1080.0f, 1920.0f}, {3.0f + halfWidth, 3.0f}},
        {{1080.0f, 0.0f}, {3.0f + halfWidth, -7.0f}},
    };
    for (const auto& c : cases) {
        const Vector2 world = camera.ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-4f) << c.screen.x << ", " << c.screen.y;
        const Vector2 back = camera.WorldToScreen(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    EXPECT_NEAR(camera.HalfExtents().x, halfWidth, 1e-5f);
    EXPECT_FLOAT_EQ(camera.UnitsPerPixel(), 10.0f / 1920.0f);
}

TEST(OrthographicCamera, SizeAndViewportChangeTheScaleButIgnoreEmptyValues) {
    auto camera = Portrait();
    camera.SetOrthographicSize(10.0f);
    // Screen y and world y grow the same way: the bottom row lies one size below the centre row,
    // at -2 + 10 = 8.
    EXPECT_FLOAT_EQ(camera.ScreenToWorld({540.0f, 1920.0f}).y, 8.0f);
    camera.SetOrthographicSize(0.0f);
    camera.SetOrthographicSize(-1.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 10.0f);
    // A landscape window: the height still spans twice the size, the width follows the aspect.
    camera.SetViewportSize({1920.0f, 1080.0f});
    EXPECT_FLOAT_EQ(camera.ScreenToWorld({960.0f, 1080.0f}).y, 8.0f);
    EXPECT_NEAR(camera.ScreenToWorld({1920.0f, 540.0f}).x, 3.0f + 10.0f * 1920.0f / 1080.0f, 1e-4f);
    // One zero side rejects the whole viewport, so the height of 500 is not taken either.
    camera.SetViewportSize({0.0f, 500.0f});
    EXPECT_EQ(camera.ViewportSize(), (Vector2{1920.0f, 1080.0f}));
}

} // namespace
} // namespace twinspot
