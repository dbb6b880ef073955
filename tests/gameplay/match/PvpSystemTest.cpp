/*
 * Checks how PvpSystem paces its bots, ranks and removes opponents, and carries scores from round
 * to round. The pacing tests make the bots find on every tick, so counting finds counts ticks;
 * they fire GameStartedSignal and switch play on before time moves. The ranking tests leave the
 * clock alone and record finds directly.
 */
#include "gameplay/bots/PvpSystem.h"

#include <set>

#include "MatchFixture.h"

namespace twinspot {
namespace {

class PvpSystemTest : public MatchFixture {};

TEST_F(PvpSystemTest, TheTickDriverRunsWholeSecondsOfRealTime) {
    // One bot and ten differences: the three expected ticks cannot run out of things to find.
    Build(1, 2, 5);
    BotsAlwaysFind();
    int finds = 0;
    // Release lets the listener live past this statement. It writes to a local, so no find may be
    // published after the test body returns.
    bus->Subscribe<DifferenceFoundSignal>([&](const DifferenceFoundSignal&) { ++finds; }).Release();
    bus->Fire(GameStartedSignal{});
    manager->SetIsPlaying(true);
    RealtimeFrame(2.5f);
    EXPECT_EQ(finds, 2) << "a 2.5-second frame runs two ticks";
    RealtimeFrame(0.5f);
    EXPECT_EQ(finds, 2) << "0.5 + 0.5 is not more than one second";
    RealtimeFrame(0.01f);
    EXPECT_EQ(finds, 3);
    // The last tick left 0.01 seconds over. The reset drops them; otherwise the next full second
    // would add up to 1.01 and run a tick.
    pvp().ResetTimestamp();
    RealtimeFrame(1.0f);
    EXPECT_EQ(finds, 3) << "exactly one second after a reset runs no tick";
}

TEST_F(PvpSystemTest, ABotClearingTheRoundStopsAndReportsOnce) {
    Build(1, 2, 2);
    BotsAlwaysFind();
    int roundCleared = 0;
    bus->Subscribe<AllRoundDifferencesFoundedSignal>([&](const AllRoundDifferencesFoundedSignal&) { ++roundCleared; }).Release();
    bus->Fire(GameStartedSignal{});
    manager->SetIsPlaying(true);
    // Clearing the round takes four finds; the spare frames would expose a second report.
    for (int second = 0; second < 10; ++second) {
        RealtimeFrame(1.01f);
    }
    EXPECT_EQ(roundCleared, 1);
    EXPECT_FALSE(bot(0).IsPlaying());
    EXPECT_EQ(bot(0).DiffsInRoundFound(), 4) << "two pictures of two differences, each found once";
    EXPECT_TRUE(bot(0).IsDiffFound(0, 1)) << "every difference of an earlier picture counts as found";
}

TEST_F(PvpSystemTest, TheTutorialLevelHasNoRacingBots) {
    Build(1, 1, 5);
    BotsAlwaysFind();
    // Copied before the call, since Initialize replaces the level held by the record.
    LevelData level = manager->LevelData();
    manager->Initialize(0, level);
    pvp().FindOpponents(0);
    int finds = 0;
    bus->Subscribe<DifferenceFoundSignal>([&](const DifferenceFoundSignal&) { ++finds; }).Release();
    bus->Fire(GameStartedSignal{});
    manager->SetIsPlaying(true);
    // Long enough for five ticks if the bots were racing.
    RealtimeFrame(5.5f);
    EXPECT_EQ(finds, 0);
    EXPECT_EQ(pvp().Bots().size(), 1u) << "the bots exist all the same";
}

TEST_F(PvpSystemTest, DifficultiesDifferWhileTheRangeAllows) {
    Build(3, 1, 5, 1, 3);
    std::set<BotDifficulty> seen;
    for (const auto& b : pvp().Bots()) {
        seen.insert(b->Difficulty());
    }
    EXPECT_EQ(seen, (std::set<BotDifficulty>{BotDifficulty::Easy, BotDifficulty::Normal, BotDifficulty::Hard}));
    // With a range of one value the three bots have to share it, so repeats are allowed.
    Build(3, 1, 5, 2, 2);
    for (const auto& b : pvp().Bots()) {
        EXPECT_EQ(b->Difficulty(), BotDifficulty::Normal);
    }
}

TEST_F(PvpSystemTest, TheLowestScorerIsLastAndThePlayerLosesATie) {
    Build(2, 1, 5);
    ASSERT_EQ(pvp().Opponents().size(), 3u);
    EXPECT_EQ(pvp().GetLastOpponent(), &player()) << "all at 0: the player, first in the list, takes the tie";
    PlayerFinds(0, 0);
    // Both bots are at 0 now, and the earlier one in the list takes the tie.
    EXPECT_EQ(pvp().GetLastOpponent(), &bot(0));
    // Without a panel, the lowest-ranked bot leaves at the next round.
    BotFinds(bot(0), 0, 1);
    // Bot 0 has 3 points and bot 1 has none, so bot 1 leaves; the remaining score of 3 shows that
    // the right one stayed.
    pvp().RemoveRoundPlayer();
    ASSERT_EQ(pvp().Bots().size(), 1u);
    EXPECT_EQ(pvp().Opponents().size(), 2u);
    EXPECT_EQ(pvp().Bots()[0]->ScoreCount(), 3);
}

TEST_F(PvpSystemTest, ARoundSwitchBanksTheRoundScore) {
    Build(2, 1, 5);
    PlayerFinds(0, 0);
    manager->SetRound(1);
    manager->StartRound();
    EXPECT_EQ(player().ScoreCount(), 0);
    EXPECT_EQ(player().ScoreCurrentLevelCount(), 3);
    EXPECT_EQ(player().TotalScore(), 3);
    EXPECT_EQ(player().DiffsInRoundFound(), 0);
}

} // namespace
} // namespace twinspot
