/*
 * Sets up four small visual components in code, runs a few frames of chosen length and checks node
 * state or callback counts. Each test builds its nodes under the fixture's canvas and configures
 * them before time moves on. EngineFrame passes the same number of seconds to the clock, the loop
 * and the components, while the trail test advances with StepFor.
 */
#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "engine/frame/EngineClock.h"
#include "ui/gameplay/UITrailEffect.h"
#include "ui/results/CollectFx.h"
#include "ui/results/DestroyTime.h"
#include "ui/results/SimpleCycleMover.h"
#include "ui/results/SimpleRotator.h"

namespace twinspot {
namespace {

// The small effects read the engine's frame clock; the trails run on the fixture's timers.
class SmallEffectsTest : public testing::ResultsFixture {
protected:
    SmallEffectsTest() { Time::Clock().Reset(); }
    // The clock begins its frame before Step runs the components, since they read the frame's
    // length from it; the other way round they would see the previous length.
    void EngineFrame(float seconds) {
        Time::Clock().BeginFrame(seconds);
        Step(seconds);
    }
};

TEST_F(SmallEffectsTest, TheRotatorTurnsAtItsCurrentSpeed) {
    Node* node = Element(*canvas, "Spinner");
    auto* rotator = node->AddComponent<SimpleRotator>();
    rotator->SetRotation(90.0f);
    EngineFrame(0.25f);
    EXPECT_FLOAT_EQ(node->LocalRotation(), 22.5f);
    rotator->SetSpeed(2.0f);
    EngineFrame(0.25f);
    // Speed multiplies the rotation: 90 degrees a second times 2 over 0.25 s adds 45 to the 22.5
    // already turned. After RestoreSpeed the next quarter second adds 22.5 again.
    EXPECT_FLOAT_EQ(node->LocalRotation(), 67.5f);
    rotator->RestoreSpeed();
    EngineFrame(0.25f);
    EXPECT_FLOAT_EQ(node->LocalRotation(), 90.0f);
}

TEST_F(SmallEffectsTest, TheCycleMoverGoesBackAndForthAndStopsAtItsStartWhenDisabled) {
    Node* node = Element(*canvas, "Arrow");
    node->SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto* mover = node->AddComponent<SimpleCycleMover>();
    mover->SetTarget({110.0f, 0.0f}, true);
    mover->SetSpeed(2.0f);
    // Switching the node off and on enables the mover afresh once its target and speed are set.
    node->SetActive(false);
    node->SetActive(true);
    EngineFrame(0.25f);
    EXPECT_NEAR(node->LocalPosition().x, 60.0f, 1e-3f) << "half of a half-second move";
    EngineFrame(0.25f);
    EngineFrame(0.25f);
    // After 0.75 s the first 0.5 s has covered 10 to 110, and the other 0.25 s has brought it half
    // way back.
    EXPECT_NEAR(node->LocalPosition().x, 60.0f, 1e-3f) << "on its way back";
    node->SetActive(false);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10.0f);
}

TEST_F(SmallEffectsTest, DestroyTimeDestroysAfterItsTimeAndTells) {
    Node* node = Element(*canvas, "Puff");
    // The reference can still be asked about the node after its destruction, which a raw pointer
    // could not.
    const NodeRef alive(node);
    auto* destroy = node->AddComponent<DestroyTime>();
    destroy->SetTime(0.3f);
    destroy->StartDestroy();
    int told = 0;
    destroy->Destroyed().Add([&] { ++told; }).Release();
    EngineFrame(0.2f);
    EXPECT_TRUE(alive.IsAlive());
    EngineFrame(0.2f);
    EXPECT_FALSE(alive.IsAlive());
    EXPECT_EQ(told, 1);
}

TEST_F(SmallEffectsTest, CollectFxSendsItsTrailsAndCallsBackWhenTheLastArrives) {
    Node* trail = Element(*canvas, "Trail");
    trail->AddComponent<UITrailEffect>()->SetDurations(0.3f, 0.1f);
    trail->SetActive(false);
    Node* from = Element(*canvas, "From", {100.0f, 100.0f});
    Node* to = Element(*canvas, "To", {900.0f, 1700.0f});
    Node* host = Element(*canvas, "Fx");
    auto* fx = host->AddComponent<CollectFx>();
    fx->SetTrailTemplate(trail);
    fx->SetPoints(from, to);
    fx->SetAmount(4);
    fx->SetPauseBetweenSpawns(0.1f);
    int arrived = 0;
    fx->Play([&] { ++arrived; });
    // All four copies exist as soon as Play returns, although they leave 0.1 s apart.
    EXPECT_EQ(host->ChildCount(), 4u);
    StepFor(0.65f);
    EXPECT_EQ(arrived, 0) << "the last leaves at 0.3 s and takes 0.4 s";
    StepFor(0.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(host->ChildCount(), 0u);
}

} // namespace
} // namespace twinspot
