/*
 * Checks that a reward element shows the sprite paired with the reward kind and writes the amount
 * as plain text. The constructor wires the element to an image, a text and a list of pairs, and
 * each Setup call replaces what the previous one showed.
 */
#include "economy/rewards/PopupRewardElement.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {
namespace {

class PopupRewardElementTest : public ::testing::Test {
protected:
    PopupRewardElementTest() {
        Node* root = stage.CreateRoot("Reward");
        icon = root->AddChild("Icon")->AddComponent<Image>();
        count = root->AddChild("Count")->AddComponent<Text>();
        element = root->AddComponent<PopupRewardElement>();
        element->SetElements(icon, count);
        // Two pairs for coins: the first one counts.
        element->SetIcons({{RewardEnum::Soft, coin}, {RewardEnum::Energy, bolt}, {RewardEnum::Soft, other}});
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    // These sprites need no texture, since the tests compare only which sprite object the image
    // holds. Member initializers run before the constructor body, so all three exist when SetIcons
    // receives them.
    std::shared_ptr<Sprite> coin = std::make_shared<Sprite>(nullptr, Rect{}, SpriteBorder{}, "coin");
    std::shared_ptr<Sprite> bolt = std::make_shared<Sprite>(nullptr, Rect{}, SpriteBorder{}, "bolt");
    std::shared_ptr<Sprite> other = std::make_shared<Sprite>(nullptr, Rect{}, SpriteBorder{}, "other");
    Image* icon = nullptr;
    Text* count = nullptr;
    PopupRewardElement* element = nullptr;
};

TEST_F(PopupRewardElementTest, ShowsTheFirstIconOfTheKindAndTheCount) {
    element->Setup(RewardEnum::Soft, 250);
    EXPECT_EQ(icon->GetSprite(), coin);
    EXPECT_EQ(count->GetText(), "250");
    element->Setup(RewardEnum::Energy, 5);
    EXPECT_EQ(icon->GetSprite(), bolt);
    EXPECT_EQ(count->GetText(), "5");
    EXPECT_TRUE(icon->GetNode().ActiveSelf());
}

TEST_F(PopupRewardElementTest, AKindWithoutAnIconHidesTheIconInsteadOfShowingAnotherOne) {
    element->Setup(RewardEnum::Soft, 1);
    // Zoom has no pair in the list. The coin icon from the call before would be misleading here,
    // so its node is switched off while the count is still updated.
    element->Setup(RewardEnum::Zoom, 3);
    EXPECT_FALSE(icon->GetNode().ActiveSelf());
    EXPECT_EQ(count->GetText(), "3");
    // Hiding must not stick: a kind that has an icon switches the node on again.
    element->Setup(RewardEnum::Energy, 2);
    EXPECT_TRUE(icon->GetNode().ActiveSelf());
}

} // namespace
} // namespace twinspot
