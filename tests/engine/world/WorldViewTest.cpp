#include "engine/world/WorldView.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

constexpr float EPS = 1e-3f;
constexpr float PPU = 100.0f;

// A world layer filling the reference screen (one canvas unit per pixel) at 100 units per world unit,
// with three 10-unit-wide pieces of world side by side at x = 0, 12 and 24.
class WorldViewTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Node* layer = canvas->AddChild("World");
        layer->SetStretch();
        layer->AddComponent<Image>();
        view = layer->AddComponent<WorldView>();
        view->SetPixelsPerUnit(PPU);
        content = layer->AddChild("Content");
        content->SetFixed({0.5f, 0.5f}, {});
        view->SetContent(content);
        for (int i = 0; i < 3; ++i) {
            Node* piece = content->AddChild("Piece" + std::to_string(i));
            piece->SetFixed({0.5f, 0.5f}, {1000.0f, 1000.0f}, {1200.0f * static_cast<float>(i), 0.0f});
            piece->AddComponent<Image>();
        }
        view->Camera().SetMinBounds({0.0f, 0.0f});
        view->Camera().SetMaxBounds({24.0f, 0.0f});
        Step();
    }

    Node* Piece(int i) const { return content->Child(static_cast<std::size_t>(i)); }

    WorldView* view = nullptr;
    Node* content = nullptr;
};

TEST_F(WorldViewTest, TheCameraSeesTheScreenAndTheContentFollowsIt) {
    const OrthographicCamera& camera = view->Camera().Camera();
    EXPECT_NEAR(camera.OrthographicSize(), 9.6f, EPS) << "half the layer's 1920 units at 100 a world unit";
    EXPECT_NEAR(camera.ViewportSize().x, 1080.0f, EPS);
    view->Camera().MoveToInstant({5.0f, 0.0f});
    Step();
    EXPECT_NEAR(content->AnchoredPosition().x, -500.0f, EPS);
    // The world point at the camera's position is in the middle of the screen.
    EXPECT_NEAR(Piece(0)->Position().x + 500.0f, 540.0f, EPS);
    // A piece is on while any of it can be seen: the view spans -0.4 .. 10.4, the pieces -5..5, 7..17, 19..29.
    EXPECT_TRUE(Piece(0)->ActiveSelf());
    EXPECT_TRUE(Piece(1)->ActiveSelf());
    EXPECT_FALSE(Piece(2)->ActiveSelf()) << "19..29 lies wholly to the right";
    view->Camera().MoveToInstant({24.0f, 0.0f});
    Step();
    EXPECT_FALSE(Piece(0)->ActiveSelf());
    EXPECT_TRUE(Piece(2)->ActiveSelf());
}

TEST_F(WorldViewTest, ADragMovesTheWorldWithThePointerAndAReleaseGlidesOnToAStop) {
    view->Camera().MoveToInstant({10.0f, 0.0f});
    Step();
    Input& input = engine->GetInput();
    input.QueuePointerDown({800.0f, 900.0f});
    Step();
    for (float x = 780.0f; x >= 400.0f; x -= 20.0f) {
        input.QueuePointerMove({x, 900.0f});
        Step();
    }
    EXPECT_TRUE(view->Camera().IsDragging());
    // 400 pixels to the left at 100 pixels a unit: the camera went 4 units to the right.
    EXPECT_NEAR(view->Camera().Position().x, 14.0f, EPS);
    input.QueuePointerUp({400.0f, 900.0f});
    Step();
    EXPECT_FALSE(view->Camera().IsDragging());
    const float released = view->Camera().Position().x;
    EXPECT_GT(view->Camera().Velocity().x, 0.0f) << "the release keeps the drag's speed";
    Step(10);
    const float gliding = view->Camera().Position().x;
    EXPECT_GT(gliding, released);
    Step(600);
    EXPECT_FALSE(view->Camera().IsMoving()) << "the glide dies away";
    EXPECT_GT(view->Camera().Position().x, gliding);
    EXPECT_LE(view->Camera().Position().x, 24.0f);
    EXPECT_NEAR(content->AnchoredPosition().x, -view->Camera().Position().x * PPU, EPS);
}

TEST_F(WorldViewTest, TheWheelScrollsTheWorldUnlessSomethingCoversIt) {
    view->Camera().MoveToInstant({10.0f, 0.0f});
    Step();
    Input& input = engine->GetInput();
    input.QueuePointerMove({540.0f, 960.0f});
    input.QueueWheel(1.0f);
    Step(300);
    EXPECT_NEAR(view->Camera().Position().x, 10.0f + view->Camera().Settings().wheelStep, 0.01f)
        << "one notch away from the user: one step towards +x";
    input.QueueWheel(-2.0f);
    Step(300);
    EXPECT_NEAR(view->Camera().Position().x, 10.0f - view->Camera().Settings().wheelStep, 0.01f);

    // A screen above the world (a window's full-screen backdrop) takes the wheel instead.
    Node* cover = stage->CreateRoot("Cover");
    cover->AddComponent<Canvas>()->SetSortingOrder(10);
    Node* backdrop = cover->AddChild("Backdrop");
    backdrop->SetStretch();
    backdrop->AddComponent<Image>();
    const float before = view->Camera().Position().x;
    input.QueueWheel(3.0f);
    Step(300);
    EXPECT_FLOAT_EQ(view->Camera().Position().x, before);
}

} // namespace
} // namespace twinspot
