/*
 * Drives the match record with taps and bot finds on the level that MatchFixture builds, and
 * checks both the state it keeps and the signals it sends. A test first starts a picture and then
 * creates a Published, so the counts cover just the steps that follow. The player's finds enter
 * through Tap, which takes a screen position along with an image pixel; bot finds go straight to
 * RecordFind. Both end in the same score system, so the expected points depend on how many
 * opponents the level has and on who found a difference first.
 */
#include "gameplay/match/GameplayManager.h"

#include <vector>

#include "MatchFixture.h"
#include "gameplay/match/ScoreSystem.h"

namespace twinspot {
namespace {

// Counts what the match record publishes, and keeps the last of each.
struct Published {
    // The listeners capture `this`, so the object must stay where it was built; tests hold it as a
    // local and never copy it.
    explicit Published(SignalBus& bus) {
        connections.Add(bus.Subscribe<PlayerMatchFoundSignal>([this](const PlayerMatchFoundSignal& s) {
            ++playerFinds;
            lastPlayerFind = s;
        }));
        // This signal stands for bot finds alone: a player's find leaves the count at 0 and raises
        // playerFinds instead.
        connections.Add(bus.Subscribe<DifferenceFoundSignal>([this](const DifferenceFoundSignal&) { ++botFinds; }));
        connections.Add(bus.Subscribe<ScoreChangedSignal>([this](const ScoreChangedSignal& s) {
            ++scoreChanges;
            // Kept in order of arrival, so scored[1] is the opponent behind the second score
            // change.
            scored.push_back(s.opponent);
        }));
        connections.Add(bus.Subscribe<PictureMissedSignal>([this](const PictureMissedSignal& s) {
            ++misses;
            lastMiss = s.screenPosition;
        }));
        connections.Add(bus.Subscribe<PictureEndedSignal>([this](const PictureEndedSignal& s) { ended.push_back(s.outcome); }));
        connections.Add(bus.Subscribe<AllRoundDifferencesFoundedSignal>([this](const AllRoundDifferencesFoundedSignal&) { ++roundsEnded; }));
        connections.Add(bus.Subscribe<RoundSwitchedSignal>([this](const RoundSwitchedSignal&) { ++roundsStarted; }));
        connections.Add(bus.Subscribe<PictureSwitchedSignal>([this](const PictureSwitchedSignal&) { ++picturesStarted; }));
    }
    int playerFinds = 0;
    int botFinds = 0;
    int scoreChanges = 0;
    int misses = 0;
    int roundsEnded = 0;
    int roundsStarted = 0;
    int picturesStarted = 0;
    std::vector<Opponent*> scored;
    std::vector<PictureOutcome> ended;
    PlayerMatchFoundSignal lastPlayerFind{};
    Vector2 lastMiss;
    // Last: the listeners end before the counts they write.
    ConnectionList connections;
};

class GameplayManagerTest : public MatchFixture {
protected:
    // The first picture of the first round, as the states start it.
    void StartFirstPicture(int rounds, int pictures, int differences) {
        Build(rounds, pictures, differences);
        manager->SetRound(0);
        manager->StartRound();
        // StartRound leaves the picture index at -1 and StartPicture moves it on to 0, so the
        // round has to start first.
        manager->StartPicture();
    }

    // The screen position is shifted by (7, 3) from the image pixel, so a test can tell which of
    // the two was published.
    static PictureTap TapAt(Vector2 pixel, float radius = 10.0f) { return {{pixel.x + 7.0f, pixel.y + 3.0f}, pixel, radius}; }
};

TEST_F(GameplayManagerTest, AFindIsRecordedInEveryPlaceAndPublishedOnce) {
    StartFirstPicture(1, 2, 3);
    Published published(*bus);

    // Difference 1 is centred at (200, 250) and reaches 25 pixels to each side, so (220, 240) lies
    // inside it even without the touch radius.
    const Vector2 near = DifferenceCentre(1) + Vector2{20.0f, -10.0f};
    ASSERT_EQ(manager->Tap(TapAt(near)), OverlapStatus::Found);

    EXPECT_EQ(published.playerFinds, 1);
    EXPECT_EQ(published.botFinds, 0);
    EXPECT_EQ(published.scoreChanges, 1) << "one score change for the find, however many bonuses make it up";
    EXPECT_EQ(published.misses, 0);
    ASSERT_EQ(published.scored.size(), 1u);
    EXPECT_EQ(published.scored[0], &player());
    const PlayerMatchFoundSignal& found = published.lastPlayerFind;
    EXPECT_EQ(found.differenceData.opponent, &player());
    EXPECT_EQ(found.differenceData.pictureId, 0);
    EXPECT_EQ(found.differenceData.currentId, 1);
    EXPECT_EQ(found.point.Number, 1);
    EXPECT_EQ(found.point.Center, DifferenceCentre(1)) << "the marker goes where the difference is, in image pixels";
    EXPECT_FLOAT_EQ(found.point.Width, 50.0f);

    EXPECT_TRUE(manager->PointsData()[1].status);
    EXPECT_EQ(manager->PointsData()[1].countFind, 1);
    EXPECT_FALSE(manager->PointsData()[0].status);
    EXPECT_TRUE(manager->PictureResults()[0].DifferencePoints[1].IsOpen);
    // A find is worth two stars; the extra ten come only when the picture is cleared.
    EXPECT_EQ(manager->PictureResults()[0].StarsCollected, 2);
    EXPECT_EQ(manager->Differences().ClosedPoints().size(), 2u);
    EXPECT_EQ(player().DiffsInPicFound(), (std::set<std::int32_t>{1}));
    EXPECT_EQ(player().DiffsInRoundFound(), 1);
    // The level has one round and therefore one bot, which lacks the difference: the player is
    // first finder and gets 2 + 1.
    EXPECT_EQ(player().ScoreCount(), 3);
    EXPECT_FALSE(manager->IsPictureCleared());
}

TEST_F(GameplayManagerTest, ADoubledTapChangesNothingAndPublishesNothing) {
    StartFirstPicture(1, 1, 3);
    ASSERT_EQ(manager->Tap(TapAt(DifferenceCentre(0))), OverlapStatus::Found);
    Published published(*bus);

    EXPECT_EQ(manager->Tap(TapAt(DifferenceCentre(0) + Vector2{5.0f, 5.0f})), OverlapStatus::Doubled);

    // One sum is enough, because the counters only go up: it is 0 only if all four are 0.
    EXPECT_EQ(published.playerFinds + published.botFinds + published.scoreChanges + published.misses, 0);
    EXPECT_EQ(manager->PointsData()[0].countFind, 1);
    EXPECT_EQ(manager->PictureResults()[0].StarsCollected, 2);
    EXPECT_EQ(player().ScoreCount(), 3);
    EXPECT_EQ(player().DiffsInRoundFound(), 1);
}

TEST_F(GameplayManagerTest, MissesArePublishedWithTheScreenPosition) {
    StartFirstPicture(1, 1, 3);
    Published published(*bus);

    // The nearest square ends at (325, 275), 175 pixels away on both axes, far beyond the radius
    // of 10.
    const PictureTap far = TapAt({500.0f, 450.0f});
    EXPECT_EQ(manager->Tap(far), OverlapStatus::NotFound);
    EXPECT_EQ(published.misses, 1);
    EXPECT_EQ(published.lastMiss, far.screenPosition);

    // Off the image element's plane: a miss all the same.
    EXPECT_EQ(manager->Tap(PictureTap{{3.0f, 4.0f}, std::nullopt, 10.0f}), OverlapStatus::NotFound);
    EXPECT_EQ(published.misses, 2);
    EXPECT_EQ(published.lastMiss, (Vector2{3.0f, 4.0f}));

    // Just beyond the touch radius of a difference's edge; then just within it.
    const Vector2 edge = DifferenceCentre(2) + Vector2{25.0f, 0.0f};
    // The right edge is at x = 325. A tap at 335.5 is 10.5 pixels away and misses with a radius of
    // 10; one at 334.5 is 9.5 away and hits.
    EXPECT_EQ(manager->Tap(TapAt(edge + Vector2{10.5f, 0.0f})), OverlapStatus::NotFound);
    EXPECT_EQ(manager->Tap(TapAt(edge + Vector2{9.5f, 0.0f})), OverlapStatus::Found);
    EXPECT_EQ(published.misses, 3);
    EXPECT_EQ(published.playerFinds, 1);
    EXPECT_EQ(published.scoreChanges, 1) << "a miss changes no score";
}

TEST_F(GameplayManagerTest, ClearingThePictureAddsTheCompletionStars) {
    StartFirstPicture(1, 2, 3);
    Published published(*bus);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(manager->IsPictureCleared());
        ASSERT_EQ(manager->Tap(TapAt(DifferenceCentre(k))), OverlapStatus::Found);
    }
    EXPECT_TRUE(manager->IsPictureCleared());
    // Three finds at two stars plus ten for completion make 16.
    EXPECT_EQ(manager->PictureResults()[0].StarsCollected, 3 * 2 + 10);
    EXPECT_TRUE(manager->PictureResults()[0].IsCompleted());
    EXPECT_FALSE(manager->PictureResults()[1].IsCompleted());
    EXPECT_EQ(published.playerFinds, 3);
    // The bonuses for clearing the picture travel with the third find's score change, so there is
    // no fourth.
    EXPECT_EQ(published.scoreChanges, 3);
    EXPECT_TRUE(manager->Differences().ClosedPoints().empty());
}

TEST_F(GameplayManagerTest, ABotFindIsScoredAndPublishedOnceAsABotFind) {
    // Two rounds bring two bots, so that one of them still lacks the difference when the other
    // finds it.
    StartFirstPicture(2, 1, 3);
    Published published(*bus);
    ASSERT_EQ(manager->Tap(TapAt(DifferenceCentre(2))), OverlapStatus::Found);

    // The bot finds the difference the player already has, which makes it second: 2 points instead
    // of 3.
    BotFinds(bot(0), 0, 2);

    EXPECT_EQ(published.playerFinds, 1);
    EXPECT_EQ(published.botFinds, 1);
    EXPECT_EQ(published.scoreChanges, 2);
    ASSERT_EQ(published.scored.size(), 2u);
    EXPECT_EQ(published.scored[1], &bot(0));
    EXPECT_EQ(bot(0).ScoreCount(), 2) << "the second finder while the other bot lacks it";
    EXPECT_EQ(bot(0).DiffsInRoundFound(), 1);
    EXPECT_EQ(manager->Differences().ClosedPoints().size(), 2u) << "a bot's find opens nothing on the player's picture";
    EXPECT_FALSE(manager->PointsData()[0].status);
}

TEST_F(GameplayManagerTest, ABotClearingTheRoundEndsItOnceAndThePlayerIsLast) {
    StartFirstPicture(1, 1, 2);
    BotsAlwaysFind();
    Published published(*bus);
    bus->Fire(GameStartedSignal{});
    manager->SetIsPlaying(true);
    for (int second = 0; second < 6; ++second) {
        // A tick needs more than one second, so a frame of exactly 1.0 could run none. Two ticks
        // are enough for the single bot to clear both differences; the remaining frames show that
        // the end of the round is not reported again.
        RealtimeFrame(1.01f);
    }
    EXPECT_EQ(published.roundsEnded, 1);
    EXPECT_EQ(published.botFinds, 2);
    EXPECT_EQ(published.scoreChanges, 2);
    EXPECT_EQ(pvp().GetLastOpponent(), &player());
}

TEST_F(GameplayManagerTest, ANewRoundEliminatesTheLastBotAndBanksTheScores) {
    StartFirstPicture(3, 1, 3);
    ASSERT_EQ(pvp().Bots().size(), 3u);
    ASSERT_EQ(manager->Tap(TapAt(DifferenceCentre(0))), OverlapStatus::Found);
    BotFinds(bot(0), 0, 1);
    BotFinds(bot(1), 0, 2);
    // Taken before the elimination and afterwards compared by address only, never dereferenced.
    Bot* lowest = &bot(2);
    Published published(*bus);

    // The elimination runs while the round scores still stand: 3 each for the player, bot 0 and
    // bot 1, and 0 for bot 2. StartRound then moves these scores into the totals and sets them
    // back to 0.
    pvp().RemoveRoundPlayer();
    manager->IncreaseRound();
    manager->StartRound();

    ASSERT_EQ(pvp().Bots().size(), 2u);
    for (const auto& b : pvp().Bots()) {
        EXPECT_NE(b.get(), lowest) << "the bot without a point leaves";
    }
    EXPECT_EQ(published.roundsStarted, 1);
    EXPECT_EQ(published.scoreChanges, 0) << "banking the round score is no score change";
    EXPECT_EQ(player().ScoreCount(), 0);
    EXPECT_EQ(player().TotalScore(), 3);
    EXPECT_EQ(bot(0).TotalScore(), 3);
    EXPECT_EQ(manager->CurrentPictureIndex(), -1);
    EXPECT_TRUE(manager->Differences().AllPoints().empty()) << "no picture is played between rounds";
    // The results now belong to the new round, which has one picture, so the two stars earned
    // before are gone from this list.
    ASSERT_EQ(manager->PictureResults().size(), 1u);
    EXPECT_EQ(manager->PictureResults()[0].StarsCollected, 0);
}

TEST_F(GameplayManagerTest, APictureStartsWithFreshDifferencesInImagePixels) {
    StartFirstPicture(1, 2, 3);
    ASSERT_EQ(manager->Tap(TapAt(DifferenceCentre(0))), OverlapStatus::Found);
    Published published(*bus);

    // A second StartPicture in the same round moves from picture 0 to picture 1 and replaces the
    // per-picture state, while the per-round results are kept.
    manager->StartPicture();

    EXPECT_EQ(published.picturesStarted, 1);
    EXPECT_EQ(manager->CurrentPictureIndex(), 1);
    EXPECT_EQ(player().CurrentPictureId(), 1);
    EXPECT_TRUE(player().DiffsInPicFound().empty());
    EXPECT_EQ(manager->PointsData().size(), 3u);
    EXPECT_FALSE(manager->PointsData()[0].status);
    ASSERT_EQ(manager->Differences().ClosedPoints().size(), 3u);
    EXPECT_EQ(manager->Differences().AllPoints()[2].Center, DifferenceCentre(2));
    // The stored height is 0.1 of the image and is scaled by its height of 500, not its width of
    // 1000, which would give 100.
    EXPECT_FLOAT_EQ(manager->Differences().AllPoints()[2].Height, 50.0f);
    EXPECT_TRUE(manager->PictureResults()[0].DifferencePoints[0].IsOpen) << "the round's results stay";
}

TEST_F(GameplayManagerTest, FinishingAPictureStopsPlayAndPublishesTheOutcome) {
    StartFirstPicture(1, 1, 3);
    Published published(*bus);
    // Play has to be on beforehand, or the check that FinishPicture stops it would prove nothing.
    manager->SetIsPlaying(true);
    manager->FinishPicture(PictureOutcome::Left);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(published.ended, (std::vector<PictureOutcome>{PictureOutcome::Left}));
}

} // namespace
} // namespace twinspot
