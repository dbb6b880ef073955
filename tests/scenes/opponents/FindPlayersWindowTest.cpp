/*
 * Plays the window that presents the rivals of a match, first while they are being found and then
 * when one of them is knocked out. Each test calls Show with the opponents and a callback that
 * counts hides, moves time on by frames, and reads the cards and the shown state. The knockout
 * case needs a finished first scene and a removed bot before its second Show. Hiding early must
 * end the scene and still call back just once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scenes/opponents/FindPlayersWindowBuilder.h"
#include "scenes/opponents/MatchStageFixture.h"
#include "ui/opponents/FindPlayersWindow.h"
#include "ui/opponents/OpponentItem.h"

namespace twinspot {
namespace {

class FindPlayersWindowTest : public test::MatchStageFixture {
protected:
    void SetUp() override {
        MatchStageFixture::SetUp();
        window = FindPlayersWindowBuilder::Build(*canvas, nullptr, *containerHolder);
    }
    // Reads the cards in the order the window holds them; the list is empty once the window has
    // cleared its cards.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const OpponentItem* item : window->Items()) {
            names.push_back(item->ShownName());
        }
        return names;
    }

    FindPlayersWindow* window = nullptr;
    int hidden = 0;
};

TEST_F(FindPlayersWindowTest, MatchmakingShowsTheRivalsOneByOneThenHides) {
    const std::string first = bot(0).Name();
    const std::string second = bot(1).Name();
    window->Show(0, 2, 1, 5, pvp().Opponents(), [this] { ++hidden; });
    EXPECT_TRUE(window->IsShown());
    // When each card turns up and when the window hides, frame by frame.
    std::vector<float> arrivals;
    float hiddenAt = -1.0f;
    std::vector<std::string> seen;
    // Ends on the first frame the window is hidden, or after 720 frames (12 seconds), in which
    // case hiddenAt stays at -1 and the time check below fails.
    for (int frame = 1; frame <= 12 * 60 && hiddenAt < 0.0f; ++frame) {
        Seconds(1.0f / 60.0f);
        const float now = static_cast<float>(frame) / 60.0f;
        if (Names().size() > arrivals.size()) {
            arrivals.push_back(now);
            // The names are copied as each card arrives, because the window drops its cards when
            // it hides and reading them after the loop would give nothing.
            seen = Names();
        }
        if (!window->IsShown()) {
            hiddenAt = now;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{first, second})) << "with no tournament cohort the bots keep their names";
    ASSERT_EQ(arrivals.size(), 2u);
    // A search of 1 to 3 seconds before each rival; the second search starts once the first card is in.
    constexpr float APPEAR = OpponentItem::APPEAR_DELAY + 0.35f;
    EXPECT_GE(arrivals[0], 1.0f);
    EXPECT_LE(arrivals[0], 3.05f);
    // The gap holds the first card's appearance plus a whole second search. The 0.05 allows three
    // frames of error at 60 frames per second.
    EXPECT_GE(arrivals[1] - arrivals[0], APPEAR + 1.0f - 0.05f);
    EXPECT_LE(arrivals[1] - arrivals[0], APPEAR + 3.05f);
    // Half a second after the last card is in place the window hides once and clears its cards.
    EXPECT_NEAR(hiddenAt - arrivals[1], APPEAR + FindPlayersWindow::WAIT_BEFORE_HIDE, 0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(window->Items().empty());
    window->Hide();
    EXPECT_EQ(hidden, 1) << "the callback runs once";
}

TEST_F(FindPlayersWindowTest, EliminationShowsWhoLeftEvenAfterHeIsGone) {
    Text& knockedOut = *window->GetNode().Find("View/KnockedOut")->GetComponent<Text>();
    window->Show(0, 2, 1, 5, pvp().Opponents(), [this] { ++hidden; });
    EXPECT_EQ(knockedOut.GetText(), "") << "nobody has left before the first round";
    // Lets the first scene run out, so that its callback has been counted before the second Show.
    Seconds(10.0f);
    ASSERT_EQ(hidden, 1);
    BotFinds(bot(0), 0, 1); // the second bot is now the lowest and leaves
    // Both names are copied before RemoveRoundPlayer, since bot(1) no longer exists after it.
    const std::string leaving = bot(1).Name();
    const std::string staying = bot(0).Name();
    pvp().RemoveRoundPlayer();
    ASSERT_EQ(pvp().Bots().size(), 1u);

    window->Show(1, 2, 1, 5, pvp().Opponents(), [this] { ++hidden; });
    ASSERT_TRUE(window->RemovedOpponent().has_value());
    EXPECT_EQ(window->RemovedOpponent()->name, leaving);
    EXPECT_EQ(knockedOut.GetText(), "@" + std::string(FindPlayersWindow::TEXT_KNOCKED_OUT))
        << "the line says who left (this stage has no language tables)";
    EXPECT_EQ(Names(), (std::vector<std::string>{staying, leaving})) << "the leaving one is shown last";
    Seconds(1.2f);
    Node& card = *window->Items().back()->GetNode().Find("Card");
    EXPECT_LT(card.AnchoredPosition().y, 0.0f) << "he slides away";
    Seconds(1.6f);
    // One call for each Show, so the second scene has ended 2.8 seconds after it began.
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->ShownOpponents().size(), 2u) << "the player and the remaining rival";
}

TEST_F(FindPlayersWindowTest, HidingMidSceneStopsItAndCallsBackOnce) {
    window->Show(0, 2, 1, 5, pvp().Opponents(), [this] { ++hidden; });
    // The second rival arrives more than 1.95 seconds in by the bounds of the first test, so the
    // scene is still running here.
    Seconds(1.5f);
    window->Hide();
    EXPECT_EQ(hidden, 1);
    // Long enough for the whole scene to have played, so a step left pending by Hide would show up
    // as a second callback or a new card.
    Seconds(10.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(window->Items().empty());
}

} // namespace
} // namespace twinspot
