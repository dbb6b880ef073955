/*
 * Checks the pooled animation futures, which ease a property of a node or component over a set
 * time. Each test takes a future from FuturePool, initializes it, calls Run and then advances the
 * loop by chosen time steps, comparing the property with values worked out by hand. The kinds
 * differ in what Run writes at once and in where a cancel leaves the target: at its end, at its
 * start or where it is. Frames drive the loop and its timers but not the stage, so destroyed nodes
 * have to be flushed by hand.
 */
#include <gtest/gtest.h>

#include "../../core/flow/LoopFixture.h"
#include "core/log/Log.h"
#include "core/text/AnimateCounterTextFuture.h"
#include "core/utils/MathUtils.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/RectVectorEasingFuture.h"
#include "engine/animation/RotateTransformFuture.h"
#include "engine/animation/ScaleBounceTransformFuture.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/animation/TranslatePositionEasingFuture.h"
#include "engine/animation/WaitAnimationFuture.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"

namespace twinspot {
namespace {

using Ease = EasingFunction::Ease;

// The flow framework's loop and timers, and a stage with a canvas at the reference size.
class AnimationFutureTest : public testing::LoopFixture {
protected:
    AnimationFutureTest() {
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        canvas = stage.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        node = canvas->AddChild("Node");
        // The size of 100 by 100 is what the size easing starts from, and the zero pivot puts the
        // node's position at its corner.
        node->SetFixed({0.0f, 0.0f}, {100, 100});
        node->SetPivot({0.0f, 0.0f});
    }
    void Frames(int n, float delta = FRAME) {
        for (int i = 0; i < n; ++i) {
            Frame(delta);
        }
    }
    EngineContext engine;
    // Bound to the engine above, which must therefore be declared first.
    Stage& stage = engine.GetStage();
    Node* canvas = nullptr;
    Node* node = nullptr;
};

TEST_F(AnimationFutureTest, ScaleEasesToItsEndAndJumpsThereWhenCancelled) {
    auto scale = FuturePool::Take<ScaleTransformFuture>();
    scale->Initialize(node, Vector3(1, 1, 1), Vector3(3, 5, 1), Ease::Linear, 1.0f);
    EXPECT_EQ(node->LocalScale(), Vector3::One()) << "nothing happens before Run";
    // Changed between Initialize and Run to prove that Run writes the given start over whatever is
    // there.
    node->SetLocalScale(7.0f);
    scale->Run();
    EXPECT_EQ(node->LocalScale(), Vector3::One()) << "the start is set when run";
    Frame(0.5f);
    EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(node->LocalScale().y, 3.0f, 1e-4f);
    // Cancelled half-way, the scale jumps to its end instead of stopping at (2, 3, 1).
    scale->Cancel();
    EXPECT_EQ(node->LocalScale(), Vector3(3, 5, 1));

    auto flat = FuturePool::Take<ScaleTransformFuture>();
    flat->InitializeFlat(node, 0.5f, 2.0f, Ease::EaseInQuad, 1.0f).Run();
    Frame(0.5f);
    // EaseInQuad squares the progress: half the time gives 0.25 of the way from 0.5 to 2, which is
    // 0.875. The flat form sets z to 0.
    EXPECT_NEAR(node->LocalScale().x, 0.5f + 1.5f * 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(node->LocalScale().z, 0.0f);
    // Brings the total to 1.1 s; the overshoot must not carry the scale past its end.
    Frame(0.6f);
    EXPECT_TRUE(flat->IsDone());
    EXPECT_EQ(node->LocalScale(), Vector3(2.0f, 2.0f, 0.0f));
}

TEST_F(AnimationFutureTest, ABounceGoesOutAndBackAndAlwaysEndsAtItsStart) {
    auto bounce = FuturePool::Take<ScaleBounceTransformFuture>();
    bounce->Initialize(node, Vector3(1, 1, 1), Vector3(2, 2, 1), 1.0f).Run();
    // The way out takes the first half of the second and the way back the other, so 0.25 s and
    // 0.75 s both show 1.5 and 0.5 s shows the peak of 2.
    Frame(0.25f);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-4f);
    Frame(0.25f);
    EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-4f);
    Frame(0.25f);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-4f);
    // The end of a bounce is its start, so a cancel returns the scale to 1.
    bounce->Cancel();
    EXPECT_EQ(node->LocalScale(), Vector3::One());
}

TEST_F(AnimationFutureTest, SizePositionAndAnchorEaseAndStayWhereTheyAreWhenCancelled) {
    auto size = FuturePool::Take<ScaleSizeEasingFuture>();
    size->Initialize(node, Vector2{100, 100}, Ease::Linear, 1.0f).Run(); // by an offset
    Frame(0.5f);
    // The offset of 100 makes 200 the target, and half of the way from 100 is 150.
    EXPECT_EQ(node->SizeDelta(), (Vector2{150, 150}));
    size->Cancel();
    EXPECT_EQ(node->SizeDelta(), (Vector2{150, 150})) << "left where it is";

    Node* other = canvas->AddChild("Other");
    other->SetAnchoredPosition({40, 80});
    auto move = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
    // Given a node instead of a vector, the move takes that node's anchored position as its end.
    move->Initialize(node, *other, Ease::Linear, 1.0f).Run();
    Frames(2, 0.6f);
    EXPECT_TRUE(move->IsDone());
    EXPECT_EQ(node->AnchoredPosition(), (Vector2{40, 80}));

    auto anchor = FuturePool::Take<ChangeAnchorMaxEasingFuture>();
    anchor->Initialize(node, Vector2{0, 0}, Vector2{1, 0.5f}, Ease::Linear, 1.0f).Run();
    Frames(2, 0.6f);
    EXPECT_EQ(node->AnchorMax(), (Vector2{1, 0.5f}));
}

TEST_F(AnimationFutureTest, AMoveFollowsItsPathAndEndsAtItsEndEvenWhenCancelled) {
    auto move = FuturePool::Take<TranslatePositionEasingFuture>();
    // The control offset of 100 in y lifts the path by 50 in the middle and by nothing at either
    // end.
    const BezierMovementFunction curve = MathUtils::GetBezierMovementFunction({0, 100});
    move->Initialize(node, Vector2{0, 0}, Vector2{200, 0}, Ease::Linear, curve, 1.0f).Run();
    EXPECT_EQ(node->Position(), Vector3(0, 0, 0));
    Frame(0.5f);
    EXPECT_NEAR(node->Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(node->Position().y, 50.0f, 1e-3f) << "half-way up the curve's bulge";
    // Unlike the size easing, which stops where it is, this move goes to its end, where the curve
    // adds no offset.
    move->Cancel();
    EXPECT_NEAR(node->Position().x, 200.0f, 1e-3f);
    EXPECT_NEAR(node->Position().y, 0.0f, 1e-3f);
}

TEST_F(AnimationFutureTest, ARotationTakesTheShorterWayRound) {
    // From 350 to 10 degrees is 20 degrees through 0; plain interpolation of the numbers would
    // give 180.
    EXPECT_NEAR(RotateTransformFuture::Nlerp(350.0f, 10.0f, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(RotateTransformFuture::Nlerp(0.0f, 90.0f, 0.5f), 45.0f, 1e-3f);
    auto rotate = FuturePool::Take<RotateTransformFuture>();
    // Takes just an end angle and a duration; the start is the node's own rotation, here 0.
    rotate->Initialize(node, 30.0f, 1.0f).Run();
    Frame(0.5f);
    EXPECT_NEAR(node->LocalRotation(), 15.0f, 0.2f);
    rotate->Cancel();
    EXPECT_FLOAT_EQ(node->LocalRotation(), 30.0f);
}

TEST_F(AnimationFutureTest, AlphaFadesSkipEqualEndsAndDifferInWhenTheStartShows) {
    auto* image = node->AddComponent<Image>();
    auto* group = node->AddComponent<CanvasGroup>();
    auto same = FuturePool::Take<ImageAlphaEasingFuture>();
    same->Initialize(image, 1.0f, 1.0f, 1.0f).Run();
    EXPECT_TRUE(same->IsDone()) << "equal ends complete inside Run";
    // A future that completes inside Run must not leave a timer behind.
    EXPECT_EQ(timers->ActiveCount(), 0u);

    image->SetAlpha(0.3f);
    auto fade = FuturePool::Take<ImageAlphaEasingFuture>();
    fade->Initialize(image, 0.0f, 2.0f, 1.0f).Run(); // the end is clamped to 1
    EXPECT_FLOAT_EQ(image->Alpha(), 0.3f) << "an image fade shows its start from the first tick";
    Frame(0.5f);
    // Half-way to the clamped end of 1 is 0.5; an unclamped end of 2 would give 1.
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-4f);
    fade->Cancel();
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);

    group->SetAlpha(0.3f);
    auto groupFade = FuturePool::Take<CanvasAlphaFuture>();
    groupFade->Initialize(group, 0.0f, 1.0f, 1.0f).Run();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "a canvas fade sets its start when run";
    Frames(2, 0.6f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    auto groupOnly = FuturePool::Take<CanvasGroupAlphaFuture>();
    groupOnly->Initialize(group, -1.0f, 0.5f, 1.0f).Run(); // the start is clamped to 0
    // The 1 is left over from the canvas fade before, as this kind writes nothing in Run.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "a group fade shows its start from the first tick";
    Frame(0.5f);
    // Half-way from the clamped 0 to 0.5; with the start at -1 it would be -0.25.
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    groupOnly->Cancel();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f) << "cancelled, it ends at its end";

    auto* label = canvas->AddChild("Label")->AddComponent<Text>();
    auto textFade = FuturePool::Take<TextAlphaFuture>();
    // Takes only the end value and starts from the label's alpha of 1, so half-way is (1 + 0.25) /
    // 2 = 0.625.
    textFade->Initialize(label, 0.25f, 1.0f).Run();
    Frame(0.5f);
    EXPECT_NEAR(label->Alpha(), 0.625f, 1e-4f);
    textFade->Cancel();
    EXPECT_FLOAT_EQ(label->Alpha(), 0.25f);
}

TEST_F(AnimationFutureTest, ADestroyedTargetMakesTicksFailButTheAnimationRunsOut) {
    auto scale = FuturePool::Take<ScaleTransformFuture>();
    scale->Initialize(node, 1.0f, 2.0f, Ease::Linear, 0.5f).Run();
    Node::Destroy(node);
    // Destroy only marks the node; the flush removes it, so that the ticks below meet a target
    // that is gone.
    stage.FlushDestroyed();
    ScopedLogCapture log;
    Frames(3, 0.1f);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    // Six frames of 0.1 s pass the 0.5 s duration: failing ticks are logged but do not stop the
    // timer.
    Frames(3, 0.1f);
    EXPECT_TRUE(scale->IsDone());
}

TEST_F(AnimationFutureTest, AnUnknownEaseFailsEachTickAndStillEndsAtTheEndValue) {
    auto move = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
    // 99 names no easing. The ticks at 0.1 s and 0.2 s need the easing and fail, while the final
    // step sets the end value without it, so the move still arrives.
    move->Initialize(node, Vector2{0, 0}, Vector2{10, 20}, static_cast<Ease>(99), 0.3f).Run();
    ScopedLogCapture log;
    Frames(4, 0.1f);
    EXPECT_GE(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(move->IsDone());
    EXPECT_EQ(node->AnchoredPosition(), (Vector2{10, 20}));
}

TEST_F(AnimationFutureTest, WaitingForAnAnimationTakesItsClipLength) {
    auto* animator = node->AddComponent<Animator>();
    animator->AddClip({"Show", 0.5f, false, {{AnimationTrack::Property::Scale, {{0.0f, 0.0f}, {0.5f, 1.0f}}}}});
    auto wait = FuturePool::Take<WaitAnimationFuture>();
    wait->Initialize(animator).Run();
    EXPECT_TRUE(animator->IsPlaying());
    // The wait is timed by the clip's length of 0.5 s on the loop's timers. It ends between 0.3 s
    // and 0.6 s, although the stage, and so the animator, is not run here.
    Frame(0.3f);
    EXPECT_FALSE(wait->IsDone());
    Frame(0.3f);
    EXPECT_TRUE(wait->IsDone());

    auto cancelled = FuturePool::Take<WaitAnimationFuture>();
    cancelled->Initialize(animator).Run();
    cancelled->Cancel();
    EXPECT_TRUE(cancelled->IsCancelled());
    EXPECT_TRUE(animator->IsPlaying()) << "the animation itself goes on";
    // Runs past the clip's length to show that the cancelled wait left no timer behind.
    Frames(2, 0.3f);
    EXPECT_EQ(timers->ActiveCount(), 0u);

    ScopedLogCapture log;
    auto orphan = FuturePool::Take<WaitAnimationFuture>();
    // Without an animator there is no length to wait for, so the future logs a message and
    // completes inside Run; code awaiting it is not left hanging.
    orphan->Initialize(nullptr).Run();
    EXPECT_TRUE(orphan->IsDone());
    EXPECT_TRUE(log.Contains("[WaitAnimationFuture] the animation to wait for does not exist"));
}

TEST_F(AnimationFutureTest, TextFuturesWriteIntoATextUntilItIsDestroyed) {
    Node* labelNode = canvas->AddChild("Counter");
    auto* label = labelNode->AddComponent<Text>();
    auto counter = FuturePool::Take<AnimateCounterTextFuture>();
    // The counter writes through a text target, not a node, and puts the first value there as soon
    // as it runs.
    counter->Initialize(label->TextTarget(), 0, 100, 1.0f).Run();
    EXPECT_EQ(label->GetText(), "0");
    Frame(0.5f);
    EXPECT_EQ(label->GetText(), "50");
    Node::Destroy(labelNode);
    stage.FlushDestroyed();
    ScopedLogCapture log;
    // 0.5 s and three times 0.2 s pass the full second, so the counter must finish although its
    // label is gone.
    Frames(3, 0.2f);
    EXPECT_TRUE(counter->IsDone());
}

} // namespace
} // namespace twinspot
