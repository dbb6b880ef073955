/*
 * Checks how image pixels are converted into the local units of a UI element. The fixture builds
 * one square element on a canvas, and the tests give it sprites of different proportions. Sizes
 * are checked against positions: the mapped width or height of a marker must equal the distance
 * between its two mapped edges. The last test leaves the element without a sprite and checks the
 * error path.
 */
#include "ui/gameplay/ImageElementMapping.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace twinspot {
namespace {

// A square image element of 1000 units, pivot at its centre, on a canvas.
class ImageElementMappingTest : public ::testing::Test {
protected:
    ImageElementMappingTest() {
        // The screen gets its size before the canvas root is fitted to it below.
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Node* root = engine.GetStage().CreateRoot("Canvas");
        root->AddComponent<Canvas>();
        Canvas::FitRootsToScreen(engine.GetStage());
        Node* node = root->AddChild("Image");
        node->SetPivot({0.5f, 0.5f});
        node->SetSize({1000.0f, 1000.0f});
        // No sprite is set here, so a test that skips Show works on an element without an image.
        image = node->AddComponent<Image>();
    }

    void Show(int width, int height) { image->SetSprite(Sprite::Create(Texture::Solid(width, height, 0xFFFFFFFFu))); }

    Vector2 Local(float x, float y) const { return ImageElementMapping::GetRectSpaceCoordinateFromPixel(*image, {x, y}); }

    EngineContext engine;
    Image* image = nullptr;
};

// A marker is as large as the stretch of the element that the difference's edges map to, on both axes,
// whether the image fills the element or leaves bands above and below it or beside it.
TEST_F(ImageElementMappingTest, AMarkerCoversTheAreaItsDifferenceMapsTo) {
    struct Case {
        const char* what;
        int width;
        int height;
    };
    // With its proportions kept, 1280 x 960 is scaled by 1000 / 1280 = 0.78125, so 200 pixels
    // become 156.25 units and 120 become 93.75. The 800 x 800 image is scaled by 1.25.
    const Case cases[] = {
        {"a horizontal image, bands above and below", 1280, 960},
        {"a vertical image, bands beside it", 960, 1280},
        {"an image that fills the element", 800, 800},
    };
    // The marker spans pixels 300 to 500 across and 240 to 360 up, which lies inside all three
    // images.
    constexpr Vector2 CENTRE{400.0f, 300.0f};
    constexpr float WIDTH = 200.0f;
    constexpr float HEIGHT = 120.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.width, c.height);
        // Subtracting two mapped points cancels the offset of pivot and bands, leaving the scale
        // alone.
        const float left = Local(CENTRE.x - WIDTH / 2.0f, CENTRE.y).x;
        const float right = Local(CENTRE.x + WIDTH / 2.0f, CENTRE.y).x;
        const float bottom = Local(CENTRE.x, CENTRE.y - HEIGHT / 2.0f).y;
        const float top = Local(CENTRE.x, CENTRE.y + HEIGHT / 2.0f).y;
        EXPECT_NEAR(ImageElementMapping::PixelWidthToRect(WIDTH, *image), right - left, 1e-3f);
        EXPECT_NEAR(ImageElementMapping::PixelHeightToRect(HEIGHT, *image), top - bottom, 1e-3f);
    }
}

TEST_F(ImageElementMappingTest, AnElementWithoutAnImageLogsOneErrorAndGivesTheOrigin) {
    ScopedLogCapture capture;
    const Vector2 local = Local(400.0f, 300.0f);
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 0.0f);
    // An assertion, because the next lines index the first entry.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "[DiffUtils] Image not loaded!");
}

} // namespace
} // namespace twinspot
