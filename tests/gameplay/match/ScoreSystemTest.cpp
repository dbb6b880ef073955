#include "gameplay/match/ScoreSystem.h"

#include "MatchFixture.h"

namespace twinspot {
namespace {

class ScoreSystemTest : public MatchFixture {};

TEST_F(ScoreSystemTest, FindsAreWorthThreeTwoAndOneByOrder) {
    Build(2, 2, 5); // the player and two bots in the first round
    int changes = 0;
    bus->Subscribe<ScoreChangedSignal>([&](const ScoreChangedSignal&) { ++changes; }).Release();
    PlayerFinds(0, 3);
    EXPECT_EQ(player().ScoreCount(), 3) << "first finder: 2 + 1";
    BotFinds(bot(0), 0, 3);
    EXPECT_EQ(bot(0).ScoreCount(), 2) << "the other bot still lacks it";
    BotFinds(bot(1), 0, 3);
    EXPECT_EQ(bot(1).ScoreCount(), 1) << "everybody else has it";
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(player().DiffsInRoundFound(), 1);
}

TEST_F(ScoreSystemTest, ALonePlayerGetsTwoPerFind) {
    Build(0, 1, 5); // a balance without rounds: no bots
    ASSERT_EQ(pvp().Opponents().size(), 1u);
    // The match record still plays the level given to it: one round, one picture of five differences.
    LevelData level;
    level.RoundsData.resize(1);
    level.RoundsData[0].Pictures.resize(1);
    level.RoundsData[0].Pictures[0].Points.resize(5);
    manager->Initialize(1, level);
    pvp().FindOpponents(1);
    PlayerFinds(0, 0);
    EXPECT_EQ(player().ScoreCount(), 2);
}

TEST_F(ScoreSystemTest, ClearingAPictureEarnsTheBonusesUnlessSomeoneMovedOn) {
    Build(2, 2, 2);
    manager->SetRound(0);
    manager->SetPicture(1); // the round's last picture
    player().SetCurrentPictureId(1);
    bot(0).SetCurrentPictureId(1);
    bot(1).SetCurrentPictureId(1);
    PlayerFinds(1, 0);
    PlayerFinds(1, 1);
    EXPECT_EQ(player().ScoreCount(), 3 + 3 + 10 + 70);

    // In the last round the match bonus comes on top.
    Build(1, 1, 1);
    manager->SetPicture(0);
    PlayerFinds(0, 0);
    EXPECT_EQ(player().ScoreCount(), 3 + 10 + 70 + 300);

    // A bot already on the next picture denies the bonuses to everybody still on this one.
    Build(2, 2, 1);
    manager->SetPicture(0);
    bot(0).SetCurrentPictureId(1);
    PlayerFinds(0, 0);
    EXPECT_EQ(player().ScoreCount(), 2) << "the bot past the picture counts as having it";
}

} // namespace
} // namespace twinspot
