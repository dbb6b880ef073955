#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gameplay/pictures/LevelData.h"
#include "scenes/opponents/MatchStageFixture.h"
#include "scenes/opponents/OpponentsPanelBuilder.h"
#include "ui/opponents/OpponentsHoldersUi.h"
#include "ui/opponents/UICheckMark.h"
#include "ui/opponents/UiOpponentHolder.h"

namespace twinspot {
namespace {

// A match of two rounds against two bots, one picture of five differences per round, and the
// opponents panel built by its scene builder on the match fixture's stage.
class OpponentsPanelTest : public test::MatchStageFixture {
protected:
    void SetUp() override {
        MatchStageFixture::SetUp();
        panel = OpponentsPanelBuilder::Build(*canvas, nullptr, *containerHolder);
        manager->SetRound(0);
        panel->InitializationPlayers(pvp().Opponents());
    }
    std::vector<const Opponent*> Order() const {
        std::vector<const Opponent*> order;
        for (const UiOpponentHolder* entry : panel->Entries()) {
            order.push_back(entry->GetOpponent());
        }
        return order;
    }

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
    const float gap = OpponentsHoldersUi::ENTRY_GAP;
    EXPECT_FLOAT_EQ(entries[1]->GetNode().AnchoredPosition().y, -(player + gap));
    EXPECT_FLOAT_EQ(entries[2]->GetNode().AnchoredPosition().y, -(player + gap + botHeight + gap));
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
    EXPECT_FLOAT_EQ(sorted[1]->GetNode().AnchoredPosition().y, -(botHeight + gap));
    EXPECT_FLOAT_EQ(sorted[2]->GetNode().AnchoredPosition().y, -(botHeight + gap + player + gap));

    // The leader found differences 3 and 1: his row fills from the left, two marks, and his medal shows
    // his score.
    const auto& marks = sorted[0]->DiffMarks();
    EXPECT_TRUE(marks[0]->StatusMark());
    EXPECT_TRUE(marks[1]->StatusMark());
    EXPECT_FALSE(marks[2]->StatusMark());
    EXPECT_FALSE(marks[3]->StatusMark());
    EXPECT_EQ(sorted[0]->MedalText()->GetText(), std::to_string(second->ScoreCount()));

    // The last entry leaves at the next round; the player is then last.
    pvp().RemoveRoundPlayer();
    stage.FlushDestroyed();
    EXPECT_EQ(Order(), (std::vector<const Opponent*>{second, me}));
    EXPECT_EQ(panel->GetLast(), me);
}

// Rounds of one to three pictures and of few or many differences: every check mark stays inside its
// entry, in rows that do not overlap, and a single row of a usual round keeps its full size.
TEST_F(OpponentsPanelTest, CheckMarksStayInsideTheirEntryForEveryRoundShape) {
    struct Shape {
        std::size_t pictures;
        std::int32_t points;
        bool fullSize;
    };
    for (const Shape shape : {Shape{1, 5, true}, Shape{2, 5, false}, Shape{3, 7, false}, Shape{1, 12, false}}) {
        SCOPED_TRACE(std::to_string(shape.pictures) + " pictures of " + std::to_string(shape.points));
        RoundData round;
        round.Pictures.resize(shape.pictures);
        round.PointCount = shape.points;
        for (UiOpponentHolder* entry : panel->Entries()) {
            entry->Setup(*entry->GetOpponent(), round);
            stage.FlushDestroyed();
            const Node& holder = entry->GetNode();
            const Vector2 low = holder.TransformPoint(holder.GetRect().Min());
            const Vector2 high = holder.TransformPoint(holder.GetRect().Max());
            ASSERT_EQ(entry->DiffMarks().size(), shape.pictures * static_cast<std::size_t>(shape.points));
            float previousRowBottom = high.y + 1.0f;
            for (std::size_t i = 0; i < entry->DiffMarks().size(); ++i) {
                const Node& mark = entry->DiffMarks()[i]->GetNode();
                const Vector2 markLow = mark.TransformPoint(mark.GetRect().Min());
                const Vector2 markHigh = mark.TransformPoint(mark.GetRect().Max());
                EXPECT_GE(markLow.x, low.x);
                EXPECT_LE(markHigh.x, high.x);
                EXPECT_GE(markLow.y, low.y) << "mark " << i << " hangs below its entry";
                EXPECT_LE(markHigh.y, high.y) << "mark " << i << " sticks out above its entry";
                if (i % static_cast<std::size_t>(shape.points) == 0) {
                    EXPECT_LE(markHigh.y, previousRowBottom) << "rows overlap";
                    previousRowBottom = markLow.y + 0.01f;
                }
                if (shape.fullSize) {
                    EXPECT_FLOAT_EQ(markHigh.x - markLow.x, mark.GetRect().Size().x);
                }
            }
        }
    }
}

TEST_F(OpponentsPanelTest, MedalsGroupTheirDigitsInThrees) {
    bot(1).AddScore(1234567);
    bus->Fire(ScoreChangedSignal{&bot(1)});
    const auto entries = panel->Entries();
    ASSERT_EQ(entries[0]->GetOpponent(), &bot(1)) << "the score change moves him to the top";
    EXPECT_EQ(entries[0]->MedalText()->GetText(), "1 234 567");
}

TEST_F(OpponentsPanelTest, TheTutorialLevelShowsThePlayerAlone) {
    LevelData level = manager->LevelData();
    manager->Initialize(0, level);
    pvp().FindOpponents(0);
    manager->SetRound(0);
    ASSERT_EQ(pvp().Opponents().size(), 3u) << "the bots exist, the panel leaves them out";
    panel->InitializationPlayers(pvp().Opponents());
    stage.FlushDestroyed();
    ASSERT_EQ(panel->Entries().size(), 1u);
    EXPECT_EQ(panel->GetLast(), &player());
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
