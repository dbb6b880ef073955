/*
 * Checks a currency display that counts towards a new balance, pulses its text while doing so and
 * can shake its node. The fixture connects the updater to a currency manager and a text on a
 * stage; the tests change the balance and read back what is shown. Step runs the loop's frame and
 * then the stage's, while the shake test feeds the global clock itself.
 */
#include "economy/rewards/UICurrencyUpdater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../core/flow/LoopFixture.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

class UICurrencyUpdaterTest : public testing::LoopFixture {
protected:
    UICurrencyUpdaterTest() {
        Node* node = stage.CreateRoot("Coins");
        text = node->AddChild("Amount")->AddComponent<Text>();
        updater = node->AddComponent<UICurrencyUpdater>();
        updater->SetCurrencyManager(&currencies);
        updater->SetCurrencyId("Soft");
        updater->SetText(text);
    }
    Currency& Coins() { return *currencies.GetCurrency("Soft"); }
    void Step(float seconds) {
        // The 1e-4 margin absorbs rounding in the summed frame times: 0.1 s at 1/60 s a frame
        // gives 6 frames, not a stray seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
            Frame();
            stage.RunFrame();
        }
    }

    CurrencyManager currencies{CreateGameCurrencies()};
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Text* text = nullptr;
    UICurrencyUpdater* updater = nullptr;
};

TEST_F(UICurrencyUpdaterTest, ShowsTheBalanceInGroupsOfThreeAtOnceWhenStarted) {
    Coins().Set(1234567.0f);
    stage.RunFrame();
    EXPECT_EQ(text->GetText(), "1 234 567");
    EXPECT_FALSE(updater->IsCounting());
}

TEST_F(UICurrencyUpdaterTest, AChangeCountsUpAndASecondChangeRestartsFromTheShownAmount) {
    stage.RunFrame();
    Coins().Set(100.0f);
    EXPECT_TRUE(updater->IsCounting());
    EXPECT_EQ(text->GetText(), "0");
    // The shown amount stands still for the first 0.1 s, then 0.25 s brings it half-way from 0 to
    // 100.
    Step(0.1f + 0.25f);
    const float halfWay = updater->ShownAmount();
    EXPECT_NEAR(halfWay, 50.0f, 5.0f);
    EXPECT_GT(text->GetNode().LocalScale().x, 1.0f) << "pulsed while counting";
    Coins().Set(200.0f);
    Step(0.1f);
    EXPECT_NEAR(updater->ShownAmount(), halfWay, 1.0f) << "the new count starts where the old one stood";
    // Together with the 0.1 s before it this outlasts the whole second count, so text, scale and
    // counting flag must have settled.
    Step(0.65f);
    EXPECT_EQ(text->GetText(), "200");
    EXPECT_FLOAT_EQ(text->GetNode().LocalScale().x, 1.0f);
    EXPECT_FALSE(updater->IsCounting());
}

TEST_F(UICurrencyUpdaterTest, AShakeJoltsTheDisplayWithinItsStrengthAndEndsAtItsStart) {
    Node& node = updater->GetNode();
    stage.RunFrame();
    const Vector2 start = node.AnchoredPosition();
    Time::Clock().Reset();
    updater->Shake();
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Time::Clock().BeginFrame(FRAME);
        stage.RunFrame();
        const Vector2 d = node.AnchoredPosition() - start;
        farthest = std::max(farthest, std::max(std::abs(d.x), std::abs(d.y)));
        EXPECT_EQ(d.x, std::round(d.x)) << "snapped to whole units";
    }
    // Without this a shake that never moved the node would pass the limit below.
    EXPECT_GT(farthest, 0.0f);
    EXPECT_LE(farthest, 7.0f);
    EXPECT_FALSE(updater->IsShaking());
    EXPECT_EQ(node.AnchoredPosition(), start);
}

} // namespace
} // namespace twinspot
