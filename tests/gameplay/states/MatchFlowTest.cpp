/*
 * Plays whole matches on the MatchHarness fixture and checks what the player, the screens and the
 * analytics get to see. A test builds a level from round shapes, starts it, then taps, lets bots
 * act or fires signals while frames run on a hand-driven clock. Most checks compare the harness
 * trace, a list of screen calls and signals joined with " | ", so the order of events is part of
 * what is tested. A table-driven suite covers the ways out of the playing state, and other tests
 * cover loading, swipes, quitting and image lifetime.
 */
#include <gtest/gtest.h>

#include "gameplay/states/FinishGameState.h"
#include "gameplay/states/GameplayState.h"
#include "gameplay/states/MatchHarness.h"
#include "gameplay/states/SwitchRoundState.h"

namespace twinspot::test {
namespace {

// An absent parameter gives -1 or "?", so a missing value fails the comparison instead of
// crashing. A value of another type makes std::get throw, so the caller has to pick the function
// that fits the parameter.
std::int64_t IntOf(const AnalyticsValue* value) { return value ? std::get<std::int64_t>(*value) : -1; }
std::string TextOf(const AnalyticsValue* value) { return value ? std::get<std::string>(*value) : std::string("?"); }

class MatchFlow : public MatchHarness {};

// The whole road of a won level: matchmaking, loading behind the curtains, two rounds (the second after
// the elimination window), the overlay between pictures, the win window two seconds after the last
// find, the result when the player taps it away, and the map given back after the curtains.
TEST_F(MatchFlow, PlayerWhoFindsEverythingWinsTheLevel) {
    // Round 0 has two pictures of 3 differences and round 1 one picture of 4, which is where the
    // three ClearPicture calls and the 3 + 3 + 4 = 10 finds below come from.
    Build({{2, 3}, {1, 4}});
    bool completed = false;
    controller->Completed().Add([&](const GameplayResult& r) { completed = r.IsCompleted; }).Release();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(controller->GameActive());
    EXPECT_EQ(Joined(), "find players 0/2 2x3 with 3 | stop theme | curtains close | curtains open | game started | "
                        "round 0 | gameplay theme | picture 0/2 | update ui | overlay reset | play")
        << "the first picture of the match updates the screen itself";

    // The fake overlay and windows answer at once, so the next picture is already in play when
    // each call returns.
    ClearPicture();
    ClearPicture();
    ClearPicture();
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_TRUE(InState(typeid(FinishGameState)));
    EXPECT_EQ(winWindow->callback, nullptr) << "the win window waits two seconds";
    // At 60 frames a second this is about 126 frames, just past the two seconds.
    Frames(2.1f);
    ASSERT_NE(winWindow->callback, nullptr);
    EXPECT_EQ(winWindow->coinReward, 50);
    EXPECT_EQ(winWindow->energyReward, 10);
    EXPECT_EQ(winWindow->ratingReward, winWindow->score);
    EXPECT_GT(winWindow->score, 0);
    EXPECT_EQ(trace.back(), "win window");

    // Marks the end of the trace so far, so that the comparison after the tap sees the new entries
    // alone.
    const std::size_t beforeTap = trace.size();
    winWindow->Tap();
    Frames(2.0f);
    EXPECT_EQ(Joined(beforeTap), "curtains close | game finished | curtains open | main theme | gameplay finished");
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->IsCompleted);
    EXPECT_FALSE(result->Leave);
    EXPECT_EQ(result->LevelNum, 1);
    ASSERT_EQ(result->PicturesCount, 1) << "the result describes the round the match ended in";
    EXPECT_FLOAT_EQ(result->GetProgress(), 1.0f);
    EXPECT_EQ(result->TotalStarsCollected(), 4 * 2 + 10);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(winWindow->hidden);
    EXPECT_FALSE(controller->GameActive());
    EXPECT_TRUE(manager->ImageAssets().empty()) << "the level's images are given back";
    // The pictures keep their asset objects after the match; what has gone is the loaded content,
    // so the pointers are set while IsValid is false.
    for (const RoundData& round : manager->LevelData().RoundsData) {
        for (const PictureData& picture : round.Pictures) {
            ASSERT_NE(picture.Image1Asset, nullptr);
            EXPECT_FALSE(picture.Image1Asset->IsValid()) << picture.Id;
            EXPECT_FALSE(picture.Image2Asset->IsValid()) << picture.Id;
        }
    }
    // One entry for each of the three pictures played; the spare pictures of the catalogue are not
    // marked.
    EXPECT_EQ(profile->Data().UsedPictures.List().size(), 3u);
    for (const auto& used : profile->Data().UsedPictures.List()) {
        EXPECT_TRUE(database->KeyOf(used.Id)->Used()) << used.Id;
    }

    // The reports of the level.
    const auto diffs = analytics.Named("diff_found");
    ASSERT_EQ(diffs.size(), 10u);
    // The order counts finds within one picture and starts again at 1 with the next: 3, 3 and 4
    // finds.
    const std::int64_t orders[] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 4};
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        EXPECT_EQ(IntOf(diffs[i]->Get("order")), orders[i]) << i;
    }
    // Three pictures were played, but each round's first one is left out, so only the second
    // picture of round 0 remains.
    const auto starts = analytics.Named("start_picture");
    ASSERT_EQ(starts.size(), 1u) << "only later pictures of a round report their start";
    EXPECT_EQ(IntOf(starts[0]->Get("round")), 0);
    const auto finishes = analytics.Named("finish_picture");
    ASSERT_EQ(finishes.size(), 3u);
    for (const auto* finish : finishes) {
        EXPECT_EQ(TextOf(finish->Get("result")), "win");
    }
    ASSERT_EQ(analytics.Named("level_start").size(), 1u);
    EXPECT_EQ(IntOf(analytics.Named("level_start")[0]->Get("level_count")), 1);
    const auto levelFinish = analytics.Named("level_finish");
    ASSERT_EQ(levelFinish.size(), 1u);
    EXPECT_EQ(TextOf(levelFinish[0]->Get("result")), "win");
    // The start reported a count of 1 and the finish reports 2, so the counter has gone up by the
    // time the finish is sent.
    EXPECT_EQ(IntOf(levelFinish[0]->Get("level_count")), 2);
    EXPECT_FALSE(prefs->HasKey("current_level"));
}

TEST_F(MatchFlow, PlayerWhoNeverTapsLosesTheRoundToABot) {
    Build({{1, 3}, {1, 3}});
    ASSERT_TRUE(Start());
    // Build leaves the bots idle, and they are switched on only now that the picture is in play.
    BotsAlwaysFind();
    // The 20 seconds are simulated time, about 1200 frames, and an upper limit: the loop ends as
    // soon as the fail window has its callback.
    ASSERT_TRUE(RunUntil([&] { return failWindow->callback != nullptr; }, 20.0f)) << Joined();
    EXPECT_EQ(winWindow->callback, nullptr);
    EXPECT_EQ(failWindow->score, 0);
    EXPECT_EQ(failWindow->loss, MatchLoss::Outpaced);
    // The player found none of the three: all of them are shown for the reveal time first.
    ASSERT_LT(Joined().find("missed 3"), Joined().find("fail window")) << Joined();
    // revealedAt is set by the harness when the reveal signal arrives. The window has to come no
    // earlier than the reveal time and within 0.1 seconds, six frames, after it.
    EXPECT_GE(clock.Time() - revealedAt, FinishGameState::MISSED_REVEAL_TIME - 0.001);
    EXPECT_LT(clock.Time() - revealedAt, FinishGameState::MISSED_REVEAL_TIME + 0.1);
    const auto finishes = analytics.Named("finish_picture");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(TextOf(finishes[0]->Get("result")), "lose");
    EXPECT_EQ(TextOf(finishes[0]->Get("reason")), "bot");

    failWindow->Tap();
    failWindow->Tap(); // a second tap changes nothing
    Frames(2.0f);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->IsCompleted);
    EXPECT_FALSE(result->Leave);
    // The fake window keeps its callback after a tap, so the second tap really calls it again; one
    // "game finished" shows that the match ignored it.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "game finished"), 1);
    EXPECT_EQ(TextOf(analytics.Named("level_finish").at(0)->Get("result")), "lose");
    EXPECT_FALSE(controller->GameActive());
}

TEST_F(MatchFlow, GivingUpLeavesTheMatch) {
    Build({{2, 3}});
    ASSERT_TRUE(Start());
    // One of the three differences is found first, so the reveal below has to show the 2 that are
    // left.
    Tap(manager->Differences().ClosedPoints()[0].Center);
    bus->Fire(ExitAndLoseGameSignal{});
    EXPECT_EQ(failWindow->callback, nullptr) << "the missed differences are shown first";
    EXPECT_NE(Joined().find("missed 2"), std::string::npos) << Joined();
    bus->Fire(ExitAndLoseGameSignal{}); // once the picture is over, a second request changes nothing
    Frames(FinishGameState::MISSED_REVEAL_TIME + 0.1f);
    ASSERT_NE(failWindow->callback, nullptr);
    EXPECT_EQ(failWindow->loss, MatchLoss::Left) << "leaving has its own message";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fail window"), 1);
    const auto finishes = analytics.Named("finish_picture");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(TextOf(finishes[0]->Get("reason")), "exit");
    failWindow->Tap();
    Frames(2.0f);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Leave);
    EXPECT_FALSE(result->IsCompleted);
    // One difference was found, but no picture was completed, and the progress is still 0.
    EXPECT_FLOAT_EQ(result->GetProgress(), 0.0f);
    EXPECT_EQ(TextOf(analytics.Named("level_finish").at(0)->Get("result")), "leave");
}

TEST_F(MatchFlow, TheTutorialLevelSkipsTheMatchmakingWindow) {
    Build({{1, 3}});
    // Level 0 has the same rounds as level 1 in the harness, so the missing window comes from the
    // level number and not from the balance.
    ASSERT_TRUE(Start(0));
    EXPECT_EQ(Joined().find("find players"), std::string::npos) << Joined();
    EXPECT_EQ(manager->LevelNumber(), 0);
}

// The debug road: one picture by id, played as a one-round level.
TEST_F(MatchFlow, OnePictureLevel) {
    // One needed picture plus one spare puts Diff_1 and Diff_2 into the catalogue, so the id
    // looked up below exists.
    Build({{1, 3}});
    const auto picture = database->GetPicture("Diff_2");
    ASSERT_TRUE(picture.has_value());
    LevelData level;
    level.RoundsData.push_back(RoundData{{*picture}, static_cast<std::int32_t>(picture->Points.size())});
    std::int32_t initialized = -1;
    controller->Initialized().Add([&](std::int32_t number, const LevelData&) { initialized = number; }).Release();
    // Without a level the load is refused before Initialized fires, which is why the recorded
    // number is still -1.
    EXPECT_FALSE(controller->Load(std::nullopt, 1));
    EXPECT_EQ(initialized, -1);
    ASSERT_TRUE(controller->Load(level, 1));
    EXPECT_EQ(initialized, 1);
    controller->Begin();
    ASSERT_TRUE(RunUntil([&] { return manager->IsPlaying(); }, 10.0f));
    EXPECT_EQ(manager->CurrentPicture().Id, "Diff_2");
    ClearPicture();
    Frames(2.1f);
    EXPECT_NE(winWindow->callback, nullptr);
}

TEST_F(MatchFlow, ALevelThatCannotBeFilledStartsNothing) {
    Build({{3, 5}}, -1); // the catalogue holds two pictures of 5 differences; the level needs three
    // A refused load must leave nothing behind: no active game, no state machine and no start
    // report.
    EXPECT_FALSE(controller->Load(1));
    EXPECT_FALSE(controller->GameActive());
    EXPECT_EQ(manager->GetFsm(), nullptr);
    EXPECT_TRUE(analytics.Named("level_start").empty());
}

TEST_F(MatchFlow, AKilledMatchIsReportedAtTheNextStart) {
    Build({{1, 3}});
    ASSERT_TRUE(Start());
    // Quitting stores the running level in the preferences, and these keys are all the next start
    // has to go by.
    controller->OnApplicationQuit();
    ASSERT_TRUE(prefs->HasKey("current_level"));
    ASSERT_TRUE(prefs->HasKey("current_level_time"));
    // Clears the first run's events so that the count below can only come from the new controller.
    analytics.events.clear();
    // The next run: a new controller over the same preferences.
    GameplayController next;
    // Injected from the same container, so it shares preferences and analytics with the first
    // controller. It is a local the container does not own, which is why the test initializes and
    // disposes it by hand.
    container.Inject(next);
    next.Initialize();
    const auto finish = analytics.Named("level_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(TextOf(finish[0]->Get("result")), "game_closed");
    EXPECT_EQ(IntOf(finish[0]->Get("level")), 2) << "level number 1, reported as 1 + 1";
    EXPECT_EQ(std::get<double>(*finish[0]->Get("progress")), 0.0);
    EXPECT_FALSE(prefs->HasKey("current_level"));
    next.Dispose();
}

// Taps that are not taps: a swipe, a tap off the image, a tap on a found difference.
TEST_F(MatchFlow, OnlyTapsOnTheImageCount) {
    Build({{1, 3}});
    ASSERT_TRUE(Start());
    // A copy, because the tracker's list loses this point once it is found. The centres serve
    // directly as touch positions on the fake screen.
    const Point first = manager->Differences().ClosedPoints()[0];
    Tap(first.Center, first.Center + Vector2{41.0f, 0.0f});
    EXPECT_EQ(manager->Differences().ClosedPoints().size(), 3u) << "a movement over 40 pixels is a swipe";
    EXPECT_TRUE(sounds->played.empty());
    // 50 pixels left of the image is beyond the 30-pixel frame, so the screen maps it to no
    // picture at all.
    Tap({-50.0f, 10.0f});
    EXPECT_TRUE(sounds->played.empty()) << "off the image nothing happens";
    // These two lie 10 pixels left of the image and 20 below it: inside the frame, off the image.
    for (const Vector2 onFrame : {Vector2{-10.0f, 500.0f}, Vector2{500.0f, 1020.0f}}) {
        Tap(onFrame);
    }
    EXPECT_TRUE(sounds->played.empty()) << "a tap on the frame around the image is no miss";
    EXPECT_EQ(container.Resolve<MissClickManager>()->CurrentClicksInARow(), 0);
    // The offset is the 24-32-40 right triangle: 576 + 1024 = 1600, whose root is exactly 40.
    Tap(first.Center, first.Center + Vector2{24.0f, 32.0f});
    EXPECT_EQ(manager->Differences().ClosedPoints().size(), 2u) << "40 pixels exactly is still a tap";
    Tap(first.Center);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"diff-found"})) << "a found difference again does nothing";
    bus->Fire(IgnoreClicksSignal{true}); // a window over the match
    // The differences lie on the line y = 500, so this position is on the image but 400 pixels
    // away from any of them: a clear miss once taps count again.
    Tap({500.0f, 900.0f});
    Tap(manager->Differences().ClosedPoints()[0].Center);
    EXPECT_EQ(sounds->played.size(), 1u) << "ignored taps are neither finds nor misses";
    bus->Fire(IgnoreClicksSignal{false});
    Tap({500.0f, 900.0f});
    EXPECT_EQ(sounds->played.back(), "error");
    EXPECT_EQ(container.Resolve<MissClickManager>()->CurrentClicksInARow(), 1);
}

// The exits of the playing state, in a table: what ends the picture and where the match goes next.
struct ExitCase {
    const char* what;
    // The level to build; the number of rounds and pictures decides whether another picture,
    // another round or the finish can follow.
    std::vector<RoundShape> rounds;
    bool clearFirstRound; // the player clears round 0 first and the case plays in round 1
    // What ends the picture: "clear", "bot, player ahead", "bot, player last", "exit".
    std::string action;
    // The state expected right after the picture has ended. The pointer comes from typeid, whose
    // objects live as long as the program.
    const std::type_info* next;
    const char* trail; // what the screens see from the end of the picture on
};

class PlayingStateExits : public MatchHarness, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PlayingStateExits, LeadWhereTheTableSays) {
    const ExitCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Build(c.rounds);
    ASSERT_TRUE(Start());
    // Runs before the overlay is deferred, so round 0 passes without a stop and the trace mark
    // lies in round 1.
    if (c.clearFirstRound) {
        ClearPicture();
        ASSERT_EQ(manager->CurrentRoundIndex(), 1);
    }
    // Holds the overlay's answer back until Release, so everything a row does happens while the
    // picture is ending, as it would during a real animation.
    completeView->show.deferred = true;
    PvpSystem& pvp = *manager->GetPvpSystem();
    const std::size_t mark = trace.size();
    if (c.action == "clear") {
        ClearPicture();
    } else if (c.action == "exit") {
        bus->Fire(ExitAndLoseGameSignal{});
    } else {
        // The bot that cleared the round leads; the player is ahead of the last bot, or behind everybody.
        pvp.Opponents()[1]->AddScore(20);
        if (c.action == "bot, player ahead") {
            pvp.GetPlayer()->AddScore(30);
        }
        // Fired by hand in place of a bot that has found every difference of the round.
        bus->Fire(AllRoundDifferencesFoundedSignal{});
    }
    // Rows that end in a loss show no overlay; with nothing pending this call does nothing.
    completeView->show.Release();
    EXPECT_TRUE(InState(*c.next)) << Joined(mark);
    const std::string after = Joined(mark);
    // The trail is compared as a prefix, so a row lists only the entries that matter and later
    // ones may follow.
    EXPECT_EQ(after.substr(0, std::string(c.trail).size()), c.trail) << after;
    if (*c.next == typeid(FinishGameState)) {
        bool isWin = false;
        // The finish state reads its outcome from the state machine's blackboard. The win flag has
        // to be there for each finish, true or false, whereas the exit flag has to exist only when
        // the player gave up.
        EXPECT_TRUE(manager->GetFsm()->TryGetBlackboardValue(GameplayManager::IsWinBlackboardKey, isWin));
        EXPECT_EQ(isWin, c.action == "clear" || c.action == "bot, player ahead");
        bool isExit = false;
        EXPECT_EQ(manager->GetFsm()->TryGetBlackboardValue(GameplayManager::IsExitBlackboardKey, isExit),
                  c.action == "exit");
    }
}

// In the rows that go on to a new round the window names 2 opponents instead of the 3 of the first
// round, as one is eliminated. The tests are named case0, case1 and so on, because the row
// descriptions contain spaces and commas, which GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    MatchFlow, PlayingStateExits,
    ::testing::Values(
        ExitCase{"cleared, more pictures in the round", {{2, 3}}, false, "clear", &typeid(GameplayState), "overlay show | finish picture | picture 1/2 | overlay hide | play | update ui"},
        ExitCase{"cleared, last picture, more rounds", {{1, 3}, {1, 3}}, false, "clear", &typeid(GameplayState), "overlay show | finish picture | find players 1/2 1x3 with 2 | round 1"},
        ExitCase{"cleared, last picture of the last round", {{1, 3}}, false, "clear", &typeid(FinishGameState), "overlay show | finish picture"},
        ExitCase{"a bot ends the round, the player is ahead of a bot", {{2, 3}, {1, 3}}, false, "bot, player ahead", &typeid(GameplayState), "finish picture | overlay show | finish picture | find players 1/2 1x3 with 2"},
        ExitCase{"a bot ends the last round, the player is ahead", {{1, 3}, {2, 3}}, true, "bot, player ahead", &typeid(FinishGameState), "finish picture | overlay show | finish picture"},
        ExitCase{"a bot ends the round, the player is last", {{2, 3}, {1, 3}}, false, "bot, player last", &typeid(FinishGameState), "finish picture | missed 3"},
        ExitCase{"the player gives up", {{2, 3}, {1, 3}}, false, "exit", &typeid(FinishGameState), "finish picture | missed 3"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// A bot that clears the round while the overlay of the player's won picture plays changes nothing:
// the picture ends once.
TEST_F(MatchFlow, APictureEndsOnce) {
    Build({{2, 3}, {1, 3}});
    ASSERT_TRUE(Start());
    // With the overlay held open, the bot's signal and the exit request both arrive between the
    // win and the next picture.
    completeView->show.deferred = true;
    ClearPicture();
    // 50 points put the bot well up the table, so a late second evaluation of the round would have
    // something to act on.
    manager->GetPvpSystem()->Opponents()[1]->AddScore(50);
    bus->Fire(AllRoundDifferencesFoundedSignal{});
    bus->Fire(ExitAndLoseGameSignal{});
    completeView->show.Release();
    EXPECT_EQ(Joined().find("fail window"), std::string::npos) << Joined();
    EXPECT_NE(Joined().find("picture 1/2"), std::string::npos) << "the player's win stands: the next picture";
    EXPECT_EQ(analytics.Named("finish_picture").size(), 1u);
}

// The level's images start loading when the level is chosen, before the opponents are found, and the
// match plays on those very loads.
TEST_F(MatchFlow, TheLevelsImagesStartLoadingWhenTheLevelIsChosen) {
    Build({{2, 3}, {1, 4}});
    // Only Load is called here. Begin follows later, so the images can be checked before any
    // opponent is looked for.
    ASSERT_TRUE(controller->Load(1));
    const std::vector<std::shared_ptr<IAsset>> chosen = manager->ImageAssets();
    ASSERT_EQ(chosen.size(), 6u) << "both images of the level's three pictures";
    for (const auto& image : chosen) {
        EXPECT_NE(image->Status(), LoadingStatus::NotStarted) << image->Path();
    }
    controller->Begin();
    ASSERT_TRUE(RunUntil([&] { return manager->IsPlaying(); }, 10.0f));
    // The elements are shared pointers, so equality means the same asset objects and not merely
    // the same paths.
    EXPECT_EQ(manager->ImageAssets(), chosen) << "no second load of any image";
}

} // namespace
} // namespace twinspot::test
