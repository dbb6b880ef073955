/*
 * Checks how Input turns queued events into the state of a frame. Events wait until BeginFrame,
 * which takes them in and settles what began, is held or has ended. Each test sends one Input
 * through a run of frames, so every step builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/frame/Input.h"

namespace twinspot {
namespace {

TEST(InputTest, TheMouseIsThePrimaryPointerAndTheFirstTouch) {
    Input input;
    struct Frame {
        const char* what;
        std::function<void(Input&)> events;
        bool down, held, up;
        int touches;
        // Compared only when a touch is expected, so the value in the hover row has no effect.
        TouchPhase phase;
        Vector2 position, delta;
    };
    // The rows must stay in this order. In the drag two moves fall into one frame: the last
    // position counts, and the delta spans the frame, from (100, 200) to (130, 180), which is (30,
    // -20). On release the touch is still listed for one frame as Ended although the button is no
    // longer held; by the hover row it is gone.
    const Frame frames[] = {
        {"press", [](Input& i) { i.QueuePointerDown({100, 200}); }, true, true, false, 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"hold still", [](Input&) {}, false, true, false, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {"drag", [](Input& i) { i.QueuePointerMove({110, 190}); i.QueuePointerMove({130, 180}); }, false, true, false, 1, TouchPhase::Moved, {130, 180}, {30, -20}},
        {"release", [](Input& i) { i.QueuePointerUp({130, 180}); }, false, false, true, 1, TouchPhase::Ended, {130, 180}, {0, 0}},
        {"hover", [](Input& i) { i.QueuePointerMove({300, 300}); }, false, false, false, 0, TouchPhase::Began, {300, 300}, {0, 0}},
    };
    for (const auto& f : frames) {
        f.events(input);
        input.BeginFrame();
        EXPECT_EQ(input.GetMouseButtonDown(0), f.down) << f.what;
        EXPECT_EQ(input.GetMouseButton(0), f.held) << f.what;
        EXPECT_EQ(input.GetMouseButtonUp(0), f.up) << f.what;
        EXPECT_FALSE(input.GetMouseButton(1)) << f.what << ": only the primary button";
        EXPECT_EQ(input.PointerPosition(), f.position) << f.what;
        ASSERT_EQ(input.TouchCount(), f.touches) << f.what;
        if (f.touches == 1) {
            EXPECT_EQ(input.GetTouch(0).fingerId, 0) << f.what;
            EXPECT_EQ(input.GetTouch(0).phase, f.phase) << f.what;
            EXPECT_EQ(input.GetTouch(0).position, f.position) << f.what;
            EXPECT_EQ(input.GetTouch(0).deltaPosition, f.delta) << f.what;
        }
    }
}

TEST(InputTest, KeysAndTextBelongToTheFrameTheyArrivedIn) {
    Input input;
    input.QueueKey(KeyCode::Space, true);
    input.QueueText("ж");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_EQ(input.InputString(), "ж");
    input.QueueKey(KeyCode::Space, true); // a repeat while held is not a new press
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_EQ(input.InputString(), "");
    input.QueueKey(KeyCode::Space, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    // A frame without events ends the key-up state, which lasts for one frame.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::None)) << "no key is the empty key";
}

} // namespace
} // namespace twinspot
