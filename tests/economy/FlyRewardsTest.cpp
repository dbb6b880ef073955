/*
 * Flies reward icons from a start node to their targets and checks where they land, when the
 * balance changes and what disposal leaves behind. Run launches up to five icons per reward, 0.2 s
 * apart, each flying for 0.5 s, and the whole amount is earned when the first one lands. Step
 * moves the timers and then the stage, and between the two it notes the icon positions from which
 * the landings are counted.
 */
#include "economy/rewards/FlyRewards.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../core/flow/LoopFixture.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"

namespace twinspot {
namespace {

// Reward flights on a stage whose frames the test drives: the loop runs the timers (flights, pauses,
// bounces), the stage carries out the destroys. Each icon's last position tells where it landed.
class FlyRewardsTest : public testing::LoopFixture {
protected:
    FlyRewardsTest() {
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        canvas = stage.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        Node* iconTemplate = Element("IconTemplate", {0.0f, 0.0f});
        iconTemplate->AddComponent<Image>();
        // The template is a node on the canvas itself, so it is switched off and only the icons
        // made from it are to be seen.
        iconTemplate->SetActive(false);
        // The three targets lie 400 units apart, far more than the half unit allowed when a
        // landing is matched, so an icon cannot count for two of them.
        coinTarget = Element("Coins", {100.0f, 1800.0f});
        energyTarget = Element("Energy", {900.0f, 1800.0f});
        ratingTarget = Element("Rating", {500.0f, 1800.0f});
        flightLayer = Element("Flights", {0.0f, 0.0f});
        start = Element("RewardItem", {540.0f, 600.0f});
        originImage = start->AddComponent<Image>();
        originImage->SetSprite(Sprite::Create(Texture::Solid(8, 8, 0xFFCC00FFu)));
        flyRewards.SetIconTemplate(iconTemplate);
        flyRewards.SetCoinTarget(coinTarget);
        flyRewards.SetEnergyTarget(energyTarget);
        flyRewards.SetRatingTarget(ratingTarget);
    }

    Node* Element(const char* name, Vector2 at) {
        Node* node = canvas->AddChild(name);
        node->SetFixed({0.0f, 0.0f}, {80.0f, 80.0f});
        node->SetPosition(Vector3(at));
        return node;
    }

    FlyRewardInfo Reward(const char* currency, std::int32_t amount) {
        return FlyRewardInfo{currency, amount, Ref<Image>(originImage), Ref<Node>(start)};
    }

    float Balance(const char* currency) { return currencies.GetCurrency(currency)->Amount(); }

    // One frame; icons that went away are filed under the target they ended on.
    void Step(float seconds = FRAME) {
        // The order matters: the timers move the icons and end flights, the positions are noted
        // while the icons still exist, and only RunFrame removes the finished ones. Noting
        // positions after it would miss the last move of each icon that landed.
        Frame(seconds);
        for (std::size_t i = 0; i < flightLayer->ChildCount(); ++i) {
            Node* icon = flightLayer->Child(i);
            lastPosition[icon] = icon->Position().XY();
            flying.insert(icon);
        }
        stage.RunFrame();
        // Icons are compared by address only, as a pointer in this set may belong to a node the
        // stage has just destroyed.
        for (auto it = flying.begin(); it != flying.end();) {
            bool present = false;
            for (std::size_t i = 0; i < flightLayer->ChildCount(); ++i) {
                present = present || flightLayer->Child(i) == *it;
            }
            if (present) {
                ++it;
                continue;
            }
            const Vector2 at = lastPosition[*it];
            // Compares squared distances, so 0.25 means within half a unit of the target.
            const auto near = [at](const Node* target) { const Vector2 d = at - target->Position().XY(); return d.x * d.x + d.y * d.y < 0.25f; };
            const char* where = near(coinTarget)     ? "coins"
                                : near(energyTarget) ? "energy"
                                : near(ratingTarget) ? "rating"
                                                     : "elsewhere";
            // An icon that ends away from the targets is counted as "elsewhere", a key no expected
            // map has, so a stray landing fails the comparison.
            ++landed[where];
            it = flying.erase(it);
        }
    }
    void StepFor(float seconds) {
        // The margin absorbs float rounding: a sum of frames that falls just short of the wanted
        // time would otherwise run one frame too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
            Step();
        }
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    CurrencyManager currencies{CreateGameCurrencies()};
    Node* canvas = nullptr;
    Node* coinTarget = nullptr;
    Node* energyTarget = nullptr;
    Node* ratingTarget = nullptr;
    Node* flightLayer = nullptr;
    Node* start = nullptr;
    Image* originImage = nullptr;
    FlyRewards flyRewards;
    // Entries are not removed when an icon goes; a later icon at the same address overwrites the
    // old position before it is read.
    std::map<const Node*, Vector2> lastPosition;
    std::set<const Node*> flying;
    std::map<std::string, int> landed;
};

TEST_F(FlyRewardsTest, IconsPerRewardGoToTheirTargetsAndEachRewardIsEarnedOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::int32_t>> rewards;
        std::map<std::string, int> landings;
        std::map<std::string, float> earned;
    };
    const Case cases[] = {
        {"three coins: three icons", {{"Soft", 3}}, {{"coins", 3}}, {{"Soft", 3.0f}}},
        {"250 coins: five icons, 250 once", {{"Soft", 250}}, {{"coins", 5}}, {{"Soft", 250.0f}}},
        {"2 coins and 7 zooms in parallel", {{"Soft", 2}, {"Zoom", 7}}, {{"coins", 2}, {"energy", 5}}, {{"Soft", 2.0f}, {"Zoom", 7.0f}}},
        {"energy and rating", {{"Energy", 10}, {"Rating", 4}}, {{"energy", 5}, {"rating", 4}}, {{"Energy", 10.0f}, {"Rating", 4.0f}}},
        {"nothing to give", {{"Soft", 0}}, {}, {{"Soft", 0.0f}}},
    };
    for (const auto& c : cases) {
        std::map<std::string, float> before;
        std::vector<FlyRewardInfo> rewards;
        for (const auto& [currency, amount] : c.rewards) {
            // Balances carry over from case to case, with Soft at 3 and then 253, so each case
            // compares the difference from its own start.
            before[currency] = Balance(currency);
            rewards.push_back(Reward(currency, amount));
        }
        landed.clear();
        flyRewards.Run(currencies, *flightLayer, rewards);
        // Two seconds cover the longest case: the fifth icon leaves at 0.8 s and lands at 1.3 s.
        StepFor(2.0f);
        EXPECT_EQ(landed, c.landings) << c.what;
        EXPECT_EQ(flyRewards.IconCount(), 0u) << c.what;
        for (const auto& [currency, amount] : c.earned) {
            EXPECT_FLOAT_EQ(Balance(currency.c_str()) - before[currency], amount) << c.what << " " << currency;
        }
    }
}

TEST_F(FlyRewardsTest, CoinsArriveWithTheFirstIconAndTheFutureEndsAfterTheLastLaunchAndPause) {
    const FuturePtr run = flyRewards.Run(currencies, *flightLayer, {Reward("Soft", 3)});
    EXPECT_EQ(flyRewards.IconCount(), 1u) << "the first icon leaves at once";
    // Launches happen at 0, 0.2 and 0.4 s and the first landing at 0.5 s, so at 0.45 s three icons
    // are in the air and nothing is paid.
    StepFor(0.45f);
    EXPECT_EQ(Balance("Soft"), 0.0f) << "still in the air";
    EXPECT_EQ(flyRewards.IconCount(), 3u) << "launched 0.2 s apart";
    StepFor(0.1f);
    EXPECT_EQ(Balance("Soft"), 3.0f) << "earned when the first icon lands, 0.5 s after its launch";
    EXPECT_FALSE(run->IsDone());
    // At about 0.65 s the future is done, while the second and third icons land only at 0.7 and
    // 0.9 s. Code that waits for the future must not assume that the flights are over.
    StepFor(0.1f);
    EXPECT_TRUE(run->IsDone()) << "three launches with their pauses take 0.6 s";
    EXPECT_EQ(flyRewards.IconCount(), 2u) << "the last icons are still flying";
}

TEST_F(FlyRewardsTest, TheTargetBouncesAndReturnsToItsScale) {
    // A scale other than 1 shows that the bounce grows from the target's own scale and returns to
    // it, not to a fixed value.
    coinTarget->SetLocalScale(2.0f);
    flyRewards.Run(currencies, *flightLayer, {Reward("Soft", 1)});
    StepFor(0.5f + 0.1f);
    EXPECT_GT(coinTarget->LocalScale().x, 2.0f);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(coinTarget->LocalScale().x, 2.0f);
}

TEST_F(FlyRewardsTest, DisposingRemovesIconsInTheAirAndStillPaysRewardsWhoseFirstIconFlew) {
    flyRewards.Run(currencies, *flightLayer, {Reward("Soft", 5)});
    // Two of the five coin icons have left by 0.3 s and none has landed, so the coins are still
    // unpaid when Dispose is called.
    StepFor(0.3f);
    // A second list: its first zoom icon leaves at once.
    flyRewards.Run(currencies, *flightLayer, {Reward("Energy", 0), Reward("Zoom", 2)});
    ASSERT_GT(flyRewards.IconCount(), 1u);
    const float zoomBefore = Balance("Zoom");
    flyRewards.Dispose();
    // The stage carries out the destroys during its frame, so the icon nodes are gone only after
    // this step.
    Step();
    EXPECT_EQ(flyRewards.IconCount(), 0u);
    EXPECT_EQ(flightLayer->ChildCount(), 0u) << "every icon is destroyed";
    EXPECT_EQ(Balance("Soft"), 5.0f) << "the first coin icon was in the air";
    EXPECT_EQ(Balance("Zoom") - zoomBefore, 2.0f) << "its first icon had just left";
    // Long enough for the coin launches still outstanding and for the old flights to end, had
    // their timers survived: neither a new icon nor a second payment may appear.
    StepFor(1.0f);
    EXPECT_EQ(Balance("Soft"), 5.0f) << "paid once";
    EXPECT_EQ(flightLayer->ChildCount(), 0u) << "no launch after the disposal";
}

} // namespace
} // namespace twinspot
