/*
 * Builds a leaderboard row template in code, copies it as a row and checks what the copy shows
 * after Fill. The fixture wires the row to its badges, texts, reward boxes and a tooltip service
 * before the first copy is made, since copies take their setup from the template. Row
 * instantiates, activates and fills a copy; Shown then lists which named parts are visible. The
 * last test goes from a click on a copy's button through the service to the filled tooltip.
 */
#include "ui/tournament/LeaderboardElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/LoopFixture.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Input.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/tooltips/TooltipBase.h"
#include "ui/tooltips/TooltipsService.h"
#include "ui/tournament/TournamentRewardTooltipContent.h"

namespace twinspot {
namespace {

// A row template as the windows have it (three medals, the plain badge with its number, two reward icons),
// copied the way the windows copy it.
class LeaderboardElementTest : public testing::LoopFixture {
protected:
    LeaderboardElementTest() {
        engine.GetInput().Reset();
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Node* root = stage.CreateRoot("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        Canvas::FitRootsToScreen(stage);
        Node* templates = root->AddChild("Templates");
        templates->SetActive(false);

        Node* row = templates->AddChild("Row");
        LeaderboardElement::Elements elements;
        // The order in the list carries meaning: entries 0 to 2 are the medals of the first three
        // places, and the last entry is the plain badge for all later ones.
        for (int i = 0; i < 4; ++i) {
            elements.positions.push_back(row->AddChild("Badge" + std::to_string(i)));
        }
        // The place number sits under the plain badge, so it is visible only with that badge, even
        // though its text is filled for medal places too.
        elements.placeText = elements.positions.back()->AddChild("Place")->AddComponent<Text>();
        elements.nameText = row->AddChild("Name")->AddComponent<Text>();
        elements.scoreText = row->AddChild("Score")->AddComponent<Text>();
        elements.ownHighlight = row->AddChild("Own");
        Node* reward = row->AddChild("Reward");
        elements.rewardButton = reward->AddComponent<Button>();
        elements.rewards = {reward->AddChild("Box0"), reward->AddChild("Box1")};

        Node* content = templates->AddChild("Tooltip");
        Node* item = content->AddChild("Item");
        // The item template is a sibling of the list it fills, so it doesn't add to the count of
        // items.
        content->AddComponent<TournamentRewardTooltipContent>()->SetElements(item, content->AddChild("Items"));
        Node* frameNode = templates->AddChild("Frame");
        auto* frame = frameNode->AddComponent<TooltipBase>();
        frame->SetCanvas(frameNode->AddComponent<CanvasGroup>());
        frame->SetContentContainer(frameNode->AddChild("Content"));
        tooltips = root->AddComponent<TooltipsService>();
        tooltips->SetParentCanvas(canvas);
        // One frame serves both halves of the screen, as these tests don't look at which frame is
        // chosen.
        tooltips->SetTemplates(frame, frame);

        auto* element = row->AddComponent<LeaderboardElement>();
        element->SetElements(elements);
        element->SetTooltip(tooltips, content);
        list = root->AddChild("List");
        rowTemplate = row;

        // Places 0 and 1 are rewarded (ranks 0 and 1), place 2 too with the last rank's reward.
        rewards.ranks = {{{{"Soft", 1000}, {"Aim", 3}}}, {{{"Soft", 600}}}};
        // Rank 1 is the last rank, so place 2 receives its list of 600 Soft; place 3 is already
        // past the rewards.
        rewards.lastRewardForNextPlaces = 2;
    }
    ~LeaderboardElementTest() override { engine.GetInput().Reset(); }

    // Makes a copy under the active list node and fills it for a place counted from 0. The name
    // and id follow from the place, so tests can predict the texts. The scene owns the copy; rows
    // of earlier calls stay in the list.
    LeaderboardElement* Row(std::int32_t place, std::int32_t score, bool me = false) {
        Node* node = Node::Instantiate(*rowTemplate, list);
        node->SetActive(true);
        auto* element = node->GetComponent<LeaderboardElement>();
        LeaderboardPlayer player;
        player.Id = "id" + std::to_string(place);
        player.DisplayName = "Player " + std::to_string(place);
        player.Score = score;
        player.IsMe = me;
        element->Fill(place, player, rewards);
        return element;
    }

    static std::vector<std::string> Shown(Node& row, const std::vector<std::string>& names) {
        std::vector<std::string> shown;
        for (const std::string& name : names) {
            // A node counts as shown only if its parents are active as well, so a box under a
            // hidden reward button is left out. A name that isn't found is left out in the same
            // way, and the result keeps the order of the names asked for.
            if (Node* node = row.FindDeep(name); node != nullptr && node->ActiveInHierarchy()) {
                shown.push_back(name);
            }
        }
        return shown;
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    TooltipsService* tooltips = nullptr;
    Node* list = nullptr;
    Node* rowTemplate = nullptr;
    TournamentRewardsConfig rewards;
};

TEST_F(LeaderboardElementTest, MedalsForTheFirstPlacesThenThePlainBadgeWithThePlaceNumber) {
    const std::vector<std::string> badges{"Badge0", "Badge1", "Badge2", "Badge3", "Place"};
    struct Case {
        std::int32_t place;
        std::vector<std::string> shown;
    };
    // Place 2 is the last with a medal and 3 the first with the plain badge; 41 stands for a place
    // far down.
    for (const Case& c : {Case{0, {"Badge0"}}, Case{2, {"Badge2"}}, Case{3, {"Badge3", "Place"}},
                          Case{41, {"Badge3", "Place"}}}) {
        LeaderboardElement* row = Row(c.place, 10);
        EXPECT_EQ(Shown(row->GetNode(), badges), c.shown) << c.place;
        // Places count from 0 but are displayed from 1, so place 41 reads 42. The text is checked
        // for medal places as well, where it is hidden.
        EXPECT_EQ(row->GetNode().FindDeep("Place")->GetComponent<Text>()->GetText(), std::to_string(c.place + 1));
        EXPECT_EQ(row->GetNode().FindDeep("Score")->GetComponent<Text>()->GetText(), "10");
        EXPECT_EQ(row->GetNode().FindDeep("Name")->GetComponent<Text>()->GetText(), "Player " + std::to_string(c.place));
    }
}

TEST_F(LeaderboardElementTest, TheRewardIconOfARewardedPlaceWithAPositiveScoreOnly) {
    const std::vector<std::string> icons{"Reward", "Box0", "Box1"};
    struct Case {
        const char* name;
        std::int32_t place;
        std::int32_t score;
        std::vector<std::string> shown;
    };
    // The box follows the rank that pays: place 0 shows Box0, while places 1 and 2 both use rank 1
    // and show Box1. A score of 0 takes the reward even from the first place.
    const Case cases[] = {
        {"first place", 0, 50, {"Reward", "Box0"}},
        {"second place", 1, 50, {"Reward", "Box1"}},
        {"the last rank stands for the next places", 2, 50, {"Reward", "Box1"}},
        {"past the rewarded places", 3, 50, {}},
        {"no points, no reward", 0, 0, {}},
    };
    for (const Case& c : cases) {
        LeaderboardElement* row = Row(c.place, c.score);
        EXPECT_EQ(Shown(row->GetNode(), icons), c.shown) << c.name;
        // The stored reward list must be empty exactly when the icon is hidden, so the tooltip
        // data and the picture agree.
        EXPECT_EQ(row->RewardInfos().empty(), c.shown.empty()) << c.name;
    }
}

TEST_F(LeaderboardElementTest, TheOwnRowIsMarkedAndItsRewardIconOpensTheTooltipOfItsPlace) {
    // A second row that isn't the player's shows that the highlight is set per copy.
    LeaderboardElement* other = Row(1, 30);
    LeaderboardElement* own = Row(0, 40, true);
    EXPECT_TRUE(own->GetNode().Find("Own")->ActiveInHierarchy());
    EXPECT_FALSE(other->GetNode().Find("Own")->ActiveInHierarchy());

    // The copy's own button reaches the copy: a tap on it asks for the tooltip of this row's place.
    own->GetNode().FindDeep("Reward")->GetComponent<Button>()->Click();
    stage.RunFrame();
    ASSERT_EQ(tooltips->ActiveCount(), 1u);
    // Child 0 of the frame's container is the copy of the tooltip content, and its Items node
    // holds the filled entries.
    Node* items = tooltips->ActiveTooltip(0)->ContentContainer()->Child(0)->Find("Items");
    ASSERT_NE(items, nullptr);
    // Place 0 pays Soft and Aim, hence 2; the tooltip of the other row, place 1, would hold a
    // single item.
    EXPECT_EQ(items->ChildCount(), 2u) << "one item per reward of the first place";
}

} // namespace
} // namespace twinspot
