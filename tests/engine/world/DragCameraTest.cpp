#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/DragCamera.h"

namespace twinspot {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A portrait view 10 units high over 1920 pixels: one pixel is 1/192 of a unit.
DragCamera MakeCamera(DragCameraSettings settings = {}) {
    return DragCamera(OrthographicCamera({0.0f, 0.0f}, 5.0f, {1080.0f, 1920.0f}), settings);
}

// Drags by `pixels` along x over `frames` frames, one step per frame.
void DragAcross(DragCamera& camera, float startX, float pixels, int frames) {
    camera.BeginDrag({startX, 900.0f});
    for (int i = 1; i <= frames; ++i) {
        camera.DragTo({startX + pixels * static_cast<float>(i) / static_cast<float>(frames), 900.0f});
        camera.Update(FRAME);
    }
}

// Runs frames until the camera rests; false when it still moves after ten seconds.
bool Settle(DragCamera& camera, float frame = FRAME) {
    for (float t = 0.0f; t < 10.0f; t += frame) {
        if (!camera.IsMoving()) {
            return true;
        }
        camera.Update(frame);
    }
    return !camera.IsMoving();
}

TEST(DragCamera, DragKeepsTheWorldPointUnderThePointer) {
    auto camera = MakeCamera();
    const Vector2 grabbed = camera.Camera().ScreenToWorld({500.0f, 900.0f});
    camera.BeginDrag({500.0f, 900.0f});
    camera.DragTo({308.0f, 1092.0f});
    const Vector2 under = camera.Camera().ScreenToWorld({308.0f, 1092.0f});
    EXPECT_NEAR(under.x, grabbed.x, 1e-4f);
    EXPECT_NEAR(under.y, grabbed.y, 1e-4f);
    // Dragging left by 192 pixels shows what lies one unit to the right.
    EXPECT_NEAR(camera.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.Position().y, -1.0f, 1e-4f);
    // Without a drag, pointer moves do nothing.
    camera.EndDrag();
    Settle(camera);
    const Vector2 rest = camera.Position();
    camera.DragTo({0.0f, 0.0f});
    EXPECT_EQ(camera.Position(), rest);
}

TEST(DragCamera, StaysWithinItsBoundsAndTheMinimumWinsWhenTheyCross) {
    auto camera = MakeCamera();
    camera.SetMinBounds({-2.0f, 0.0f});
    camera.SetMaxBounds({4.0f, 0.0f});
    camera.BeginDrag({540.0f, 900.0f});
    camera.DragTo({-2000.0f, 100.0f});
    EXPECT_EQ(camera.Position(), (Vector2{4.0f, 0.0f}));
    camera.DragTo({3000.0f, 1900.0f});
    EXPECT_EQ(camera.Position(), (Vector2{-2.0f, 0.0f}));
    camera.EndDrag();
    camera.MoveToInstant({3.0f, 0.0f});
    // A bound that moves past the camera pulls it along at once.
    camera.SetMaxBounds({1.0f, 0.0f});
    EXPECT_EQ(camera.Position(), (Vector2{1.0f, 0.0f}));
    camera.SetMaxBounds({-5.0f, 0.0f});
    EXPECT_EQ(camera.Position(), (Vector2{-2.0f, 0.0f}));
    camera.MoveToInstant({10.0f, 10.0f});
    EXPECT_EQ(camera.Position(), (Vector2{-2.0f, 0.0f}));
}

TEST(DragCamera, GlidesOnAfterAReleaseAndSlowsToAStop) {
    DragCameraSettings settings;
    settings.inertiaDamping = 4.0f;
    settings.stopSpeed = 0.01f;
    auto camera = MakeCamera(settings);
    // 192 pixels to the left per frame: the view moves one unit right per frame, 60 units a second.
    DragAcross(camera, 1000.0f, -1920.0f, 10);
    const float released = camera.Position().x;
    EXPECT_NEAR(released, 10.0f, 1e-3f);
    camera.EndDrag();
    ASSERT_GT(camera.Velocity().x, 50.0f);
    float last = released;
    float lastStep = 1.0e9f;
    for (int i = 0; i < 30; ++i) {
        camera.Update(FRAME);
        const float step = camera.Position().x - last;
        EXPECT_GT(step, 0.0f) << i;
        EXPECT_LT(step, lastStep) << i;
        lastStep = step;
        last = camera.Position().x;
    }
    ASSERT_TRUE(Settle(camera));
    // A glide from speed v with damping k covers v / k.
    EXPECT_NEAR(camera.Position().x - released, 60.0f / 4.0f, 0.8f);
}

TEST(DragCamera, DragThatHoldsStillBeforeTheReleaseDoesNotGlide) {
    auto camera = MakeCamera();
    DragAcross(camera, 1000.0f, -960.0f, 5);
    for (int i = 0; i < 20; ++i) {
        camera.DragTo({40.0f, 900.0f});
        camera.Update(FRAME);
    }
    const Vector2 held = camera.Position();
    camera.EndDrag();
    camera.Update(FRAME);
    EXPECT_FALSE(camera.IsMoving());
    EXPECT_EQ(camera.Position(), held);
}

TEST(DragCamera, GlideStopsAtABound) {
    auto camera = MakeCamera();
    camera.SetMaxBounds({12.0f, 0.0f});
    camera.SetMinBounds({0.0f, 0.0f});
    DragAcross(camera, 1000.0f, -1920.0f, 10);
    camera.EndDrag();
    ASSERT_TRUE(camera.IsMoving());
    ASSERT_TRUE(Settle(camera));
    EXPECT_EQ(camera.Position().x, 12.0f);
    EXPECT_EQ(camera.Velocity(), (Vector2{}));
}

TEST(DragCamera, WheelNotchesMoveByTheirStepWhateverTheFrameRate) {
    DragCameraSettings settings;
    settings.wheelStep = 2.0f;
    settings.stopSpeed = 0.001f;
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        auto camera = MakeCamera(settings);
        camera.Scroll(1.0f);
        camera.Scroll(2.0f);
        ASSERT_TRUE(Settle(camera, frame));
        EXPECT_NEAR(camera.Position().x, 6.0f, 0.01f) << frame;
        camera.Scroll(-1.0f);
        ASSERT_TRUE(Settle(camera, frame));
        EXPECT_NEAR(camera.Position().x, 4.0f, 0.01f) << frame;
        EXPECT_EQ(camera.Position().y, 0.0f);
    }
    // The wheel does nothing during a drag.
    auto dragged = MakeCamera(settings);
    dragged.BeginDrag({100.0f, 100.0f});
    dragged.Scroll(3.0f);
    dragged.Update(FRAME);
    EXPECT_EQ(dragged.Position(), (Vector2{}));
}

TEST(DragCamera, AnimatedMoveEasesToItsTargetAndADragInterruptsIt) {
    auto camera = MakeCamera();
    camera.SetMaxBounds({20.0f, 0.0f});
    camera.SetMinBounds({0.0f, 0.0f});
    camera.MoveTo({8.0f, 5.0f}, 1.0f);
    ASSERT_TRUE(camera.IsAnimating());
    camera.Update(0.1f);
    const float early = camera.Position().x;
    camera.Update(0.4f);
    // Easing in and out: slow at first, and half way at half the time.
    EXPECT_LT(early, 0.8f * 0.5f);
    EXPECT_NEAR(camera.Position().x, 4.0f, 1e-4f);
    EXPECT_EQ(camera.Position().y, 0.0f);
    camera.Update(0.6f);
    EXPECT_FALSE(camera.IsAnimating());
    EXPECT_EQ(camera.Position(), (Vector2{8.0f, 0.0f}));

    camera.MoveTo({30.0f, 0.0f}, 1.0f);
    camera.Update(0.5f);
    EXPECT_NEAR(camera.Position().x, 14.0f, 1e-4f);
    camera.BeginDrag({500.0f, 900.0f});
    EXPECT_FALSE(camera.IsAnimating());
    camera.Update(0.5f);
    EXPECT_NEAR(camera.Position().x, 14.0f, 1e-4f);
}

TEST(DragCamera, MovesStopAGlide) {
    auto camera = MakeCamera();
    camera.Scroll(5.0f);
    camera.Update(FRAME);
    ASSERT_TRUE(camera.IsMoving());
    camera.MoveToInstant({-3.0f, 0.0f});
    EXPECT_FALSE(camera.IsMoving());
    camera.Update(FRAME);
    EXPECT_EQ(camera.Position(), (Vector2{-3.0f, 0.0f}));
    camera.Scroll(5.0f);
    camera.MoveTo({1.0f, 0.0f}, 0.0f);
    EXPECT_FALSE(camera.IsMoving());
    EXPECT_EQ(camera.Position(), (Vector2{1.0f, 0.0f}));
}

} // namespace
} // namespace twinspot
