/*
 * Checks how an animator drives the node it sits on, from picking a clip by trigger to writing
 * scale, position, rotation and alpha. The fixture builds one node with an image, an animator and
 * three clips with simple keys, so the value expected at a given time can be worked out by hand.
 * Tests start a clip, run frames through Advance and read the node back. Time adds up across the
 * Advance calls within a test, so inserting or reordering one shifts the expectations after it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

using Property = AnimationTrack::Property;

class AnimatorTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        node = Box("Animated", {540, 960}, {100, 100});
        image = node->AddComponent<Image>();
        animator = node->AddComponent<Animator>();
        // One second from 0 to 10 on every property.
        AnimationClip idle{"Idle", 1.0f, true, {}};
        for (const Property p : {Property::Scale, Property::PositionX, Property::PositionY, Property::Rotation}) {
            idle.tracks.push_back({p, {{0.0f, 0.0f}, {1.0f, 10.0f}}});
        }
        // Alpha gets a track of its own that ends at 1, so at 0.25 s it reads 0.25 where the other
        // properties read 2.5.
        idle.tracks.push_back({Property::Alpha, {{0.0f, 0.0f}, {1.0f, 1.0f}}});
        animator->AddClip(std::move(idle));
        // Half a second, once: out to 2 and back to 1.
        animator->AddClip({"Open", 0.5f, false, {{Property::Scale, {{0.0f, 1.0f}, {0.25f, 2.0f}, {0.5f, 1.0f}}}}});
        animator->AddClip({"Close", 2.0f, false, {{Property::Scale, {{0.0f, 1.0f}, {2.0f, 0.0f}}}}});
        animator->MapTrigger("Opened", "Open");
    }
    // Runs frames until about seconds of game time have passed.
    void Advance(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Node* node = nullptr;
    Image* image = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersPickTheirClipAndLengthsAreKnown) {
    struct Case {
        const char* trigger;
        bool known;
        const char* playing; // the clip current afterwards
        float length;
    };
    // The rows run in order on the same animator: "Missing" expects the clip left current by the
    // row before it, so it must stay after "Close".
    const Case cases[] = {
        {"Opened", true, "Open", 0.5f}, // mapped to another clip
        {"Close", true, "Close", 2.0f}, // no mapping: the clip of the same name
        {"Missing", false, "Close", 2.0f}, // nothing changes
        {"Idle", true, "Idle", 1.0f},
    };
    EXPECT_EQ(animator->CurrentClip()->name, "Idle") << "the first clip added is the default";
    for (const auto& c : cases) {
        EXPECT_EQ(animator->SetTrigger(c.trigger), c.known) << c.trigger;
        EXPECT_EQ(animator->CurrentClip()->name, c.playing) << c.trigger;
        EXPECT_FLOAT_EQ(animator->CurrentClipLength(), c.length) << c.trigger;
        EXPECT_TRUE(animator->IsPlaying()) << c.trigger;
    }
    EXPECT_FLOAT_EQ(animator->ClipLength("Close"), 2.0f);
    EXPECT_FLOAT_EQ(animator->ClipLength("Nowhere"), 0.0f);
    EXPECT_FALSE(animator->Play("Nowhere"));
    // A bare animator with no clips must answer these queries too, with null and a zero length.
    EXPECT_EQ(Animator().CurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(Animator().CurrentClipLength(), 0.0f);
}

TEST_F(AnimatorTest, ClipsMoveScaleTurnAndFadeTheirNodeOnGameTime) {
    animator->Play();
    Advance(0.25f);
    EXPECT_NEAR(node->LocalScale().x, 2.5f, 1e-3f);
    EXPECT_NEAR(node->LocalScale().y, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(node->LocalScale().z, 1.0f);
    EXPECT_NEAR(node->AnchoredPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(node->AnchoredPosition().y, 2.5f, 1e-3f);
    EXPECT_NEAR(node->LocalRotation(), 2.5f, 1e-3f);
    EXPECT_NEAR(image->Alpha(), 0.25f, 1e-3f) << "without a group the graphic fades";

    // A group on the node takes the fade instead of the graphic.
    auto* group = node->AddComponent<CanvasGroup>();
    image->SetAlpha(1.0f);
    Advance(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);

    // Game time stands still when the clock is scaled to zero.
    Time::Clock().SetTimeScale(0.0f);
    Advance(0.5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    Time::Clock().SetTimeScale(1.0f);

    // A looping clip starts over.
    Advance(0.75f);
    // The clip has now run 0.25 + 0.25 + 0.75 = 1.25 s, the frozen frames not counting, which
    // wraps to 0.25 s and so to a rotation of 2.5.
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_NEAR(node->LocalRotation(), 2.5f, 1e-2f);
}

TEST_F(AnimatorTest, AClipPlayedOnceHoldsItsLastKeyAndStops) {
    ASSERT_TRUE(animator->SetTrigger("Opened"));
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f) << "the first key applies at once";
    Advance(0.25f);
    EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-3f);
    // This runs to 0.75 s, past the clip's 0.5 s, so the time must be held at the end with the
    // last key, 1, applied.
    Advance(0.5f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->PlaybackTime(), 0.5f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
    // No key of the clip holds this scale, so a further write by the stopped animator would show.
    node->SetLocalScale(4.0f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 4.0f) << "a stopped clip leaves the node alone";

    animator->Play("Close");
    // Close falls from 1 to 0 over 2 s, so 0.5 s in it is at 0.75. Sample then applies 1.5 s,
    // giving 0.25, though the animator is stopped.
    Advance(0.5f);
    animator->Stop();
    Advance(0.5f);
    EXPECT_NEAR(node->LocalScale().x, 0.75f, 1e-3f) << "stopped where it was";
    animator->Sample(1.5f);
    EXPECT_NEAR(node->LocalScale().x, 0.25f, 1e-3f);
}

} // namespace
} // namespace twinspot
