#include <gtest/gtest.h>

#include <memory>

#include "core/futures/FuturePool.h"
#include "core/timers/TimersService.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gameplay/match/MatchFixture.h"
#include "scenes/opponents/OpponentsPanelBuilder.h"
#include "ui/opponents/OpponentsHoldersUi.h"
#include "ui/opponents/UICheckMark.h"
#include "ui/opponents/UiOpponentHolder.h"

namespace twinspot {
namespace {

// A match of one round with two bots, one picture of five differences, and the opponents panel built by
// its scene builder on a stage.
class OpponentsPanelTest : public MatchFixture {
protected:
    void SetUp() override {
        Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Build(2, 1, 5);
        timers = std::make_shared<TimersService>(clock, loop);
        containerHolder->BindInstance<TimersService, ITimersService>(timers);
        timers->Run();
        FuturePool::Free();
        FuturePool::SetContainer(containerHolder.get());
        containerHolder->BindInstance<GameplayManager>(manager);
        canvas = stage.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        panel = OpponentsPanelBuilder::Build(*canvas, nullptr, *containerHolder);
        manager->SetRound(0);
        panel->InitializationPlayers(pvp().Opponents());
    }
    void TearDown() override {
        FuturePool::SetContainer(nullptr);
        FuturePool::Free();
        timers->Dispose();
    }
    std::vector<const Opponent*> Order() const {
        std::vector<const Opponent*> order;
        for (const UiOpponentHolder* entry : panel->Entries()) {
            order.push_back(entry->GetOpponent());
        }
        return order;
    }

    std::shared_ptr<TimersService> timers;
    Stage stage;
    Node* canvas = nullptr;
    OpponentsHoldersUi* panel = nullptr;
};

TEST_F(OpponentsPanelTest, EntriesFollowTheScoresAndTheLastOneLeaves) {
    ASSERT_EQ(pvp().Bots().size(), 2u);
    Opponent* me = &player();
    Opponent* first = &bot(0);
    Opponent* second = &bot(1);
    EXPECT_EQ(Order(), (std::vector<const Opponent*>{me, first, second})) << "list order before any find";
    const auto entries = panel->Entries();
    const float player = OpponentsPanelBuilder::PLAYER_HOLDER_HEIGHT;
    const float botHeight = OpponentsPanelBuilder::BOT_HOLDER_HEIGHT;
    EXPECT_FLOAT_EQ(entries[1]->GetNode().AnchoredPosition().y, -(player + 20.0f));
    EXPECT_FLOAT_EQ(entries[2]->GetNode().AnchoredPosition().y, -(player + 20.0f + botHeight + 20.0f));
    EXPECT_EQ(entries[2]->GetNode().Name(), "UiOpponentHolderPvP_" + second->Name());
    EXPECT_EQ(entries[0]->DiffMarks().size(), 5u);

    BotFinds(bot(1), 0, 3);
    BotFinds(bot(1), 0, 1);
    PlayerFinds(0, 2);
    ASSERT_GT(second->ScoreCount(), me->ScoreCount());
    ASSERT_GT(me->ScoreCount(), first->ScoreCount());
    EXPECT_EQ(Order(), (std::vector<const Opponent*>{second, me, first}));
    EXPECT_EQ(panel->GetLast(), first);

    // The moves end where the layout puts them: the leader at the top, the player below him.
    for (int i = 0; i < 40; ++i) {
        RealtimeFrame(1.0f / 60.0f);
    }
    const auto sorted = panel->Entries();
    EXPECT_FLOAT_EQ(sorted[0]->GetNode().AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(sorted[1]->GetNode().AnchoredPosition().y, -(botHeight + 20.0f));
    EXPECT_FLOAT_EQ(sorted[2]->GetNode().AnchoredPosition().y, -(botHeight + 20.0f + player + 20.0f));

    // The leader's marks for differences 1 and 3 are checked and his medal shows his score.
    const auto& marks = sorted[0]->DiffMarks();
    EXPECT_TRUE(marks[1]->StatusMark());
    EXPECT_TRUE(marks[3]->StatusMark());
    EXPECT_FALSE(marks[0]->StatusMark());
    EXPECT_EQ(sorted[0]->MedalText()->GetText(), std::to_string(second->ScoreCount()));

    // The last entry leaves at the next round; the player is then last.
    pvp().RemoveRoundPlayer();
    stage.FlushDestroyed();
    EXPECT_EQ(Order(), (std::vector<const Opponent*>{second, me}));
    EXPECT_EQ(panel->GetLast(), me);
}

TEST_F(OpponentsPanelTest, ARebuildForgetsTheOldEntriesAndAMatchEndFreesNothingTwice) {
    panel->InitializationPlayers(pvp().Opponents());
    stage.FlushDestroyed();
    EXPECT_EQ(panel->Entries().size(), 3u);
    // The match is disposed before the panel is rebuilt (its participants may be gone).
    manager->Dispose();
    manager.reset();
    panel->InitializationPlayers({});
    stage.FlushDestroyed();
    EXPECT_TRUE(panel->Entries().empty());
    EXPECT_EQ(panel->GetLast(), nullptr);
}

} // namespace
} // namespace twinspot
