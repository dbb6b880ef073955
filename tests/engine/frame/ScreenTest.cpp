/*
 * Checks full-screen switching, the mapping from window points to screen pixels, and the scale and
 * change counter of Screen. The key test works through whole frames, because the queued key takes
 * effect during a Step. The other two call Screen directly and need no frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/frame/Screen.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

class ScreenTest : public test::StageFixture {};

TEST_F(ScreenTest, F11SwitchesFullScreenOncePerPressInEveryBackend) {
    std::vector<bool> asked;
    engine->GetScreen().SetFullScreenHandler([&asked](bool fullScreen) { asked.push_back(fullScreen); });
    Input& input = engine->GetInput();
    input.QueueKey(KeyCode::F11, true);
    Step();
    EXPECT_TRUE(engine->GetScreen().FullScreen());
    // Nothing new is queued, so F11 counts as held through these three frames.
    Step(3);
    EXPECT_TRUE(engine->GetScreen().FullScreen()) << "holding the key changes nothing more";
    // F11 must be let go before a second press can count. F10 goes down in the same frame and must
    // not switch anything.
    input.QueueKey(KeyCode::F11, false);
    input.QueueKey(KeyCode::F10, true);
    Step();
    input.QueueKey(KeyCode::F11, true);
    Step();
    EXPECT_FALSE(engine->GetScreen().FullScreen());
    EXPECT_EQ(asked, (std::vector<bool>{true, false})) << "the backend is asked once per press";
}

TEST_F(ScreenTest, WindowPointsBecomeScreenPixelsAtAnyPixelDensity) {
    struct Case {
        const char* what;
        int drawableW, drawableH; // the screen, in pixels
        int windowW, windowH; // the window, in points
        Vector2 point; // window point, y down
        Vector2 pixel; // screen pixel, y up
    };
    // Each axis is scaled by screen size over window size, and y is then flipped. At two pixels a
    // point, (100, 200) becomes x = 200 and y = 1920 - 400 = 1520. At one and a half, (10, 10)
    // becomes x = 15 and y = 1440 - 15 = 1425.
    const Case cases[] = {
        {"top-left corner", 540, 960, 540, 960, {0, 0}, {0, 960}},
        {"bottom-right corner", 540, 960, 540, 960, {540, 960}, {540, 0}},
        {"a point inside", 540, 960, 540, 960, {100, 200}, {100, 760}},
        {"high density, two pixels a point", 1080, 1920, 540, 960, {100, 200}, {200, 1520}},
        {"high density, bottom-right", 1080, 1920, 540, 960, {540, 960}, {1080, 0}},
        {"one and a half pixels a point", 810, 1440, 540, 960, {10, 10}, {15, 1425}},
    };
    for (const auto& c : cases) {
        engine->GetScreen().SetSize(c.drawableW, c.drawableH);
        const Vector2 pixel = engine->GetScreen().FromWindowPoint(c.point.x, c.point.y, c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(pixel.x, c.pixel.x) << c.what;
        EXPECT_FLOAT_EQ(pixel.y, c.pixel.y) << c.what;
    }
}

TEST_F(ScreenTest, TheScaleFollowsTheHeightAndTheGenerationCountsChanges) {
    engine->GetScreen().SetSize(540, 960);
    const auto generation = engine->GetScreen().Generation();
    engine->GetScreen().SetSize(540, 960);
    EXPECT_EQ(engine->GetScreen().Generation(), generation) << "the same size is no change";
    engine->GetScreen().SetSize(720, 960);
    EXPECT_EQ(engine->GetScreen().Generation(), generation + 1);
    EXPECT_FLOAT_EQ(engine->GetScreen().ScaleFactor(), 0.5f) << "a wider window keeps the scale of its height";
    // 3840 / 1920 = 2; the width stays at 1080 and plays no part.
    engine->GetScreen().SetSize(1080, 3840);
    EXPECT_FLOAT_EQ(engine->GetScreen().ScaleFactor(), 2.0f);
    // Zero and negative sizes are both raised to 1, each side on its own, so later divisions by
    // the size have a divisor.
    engine->GetScreen().SetSize(0, -5);
    EXPECT_EQ(engine->GetScreen().Width(), 1);
    EXPECT_EQ(engine->GetScreen().Height(), 1) << "never an empty screen";
}

} // namespace
} // namespace twinspot
