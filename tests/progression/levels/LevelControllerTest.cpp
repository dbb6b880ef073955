/*
 * Checks how the level controller starts matches, charges energy, counts attempts and advances the
 * frontier, the furthest level the player has reached. Tests that need stored progress write it
 * before calling Initialize, because that is when the controller reads the profile. A match starts
 * through OpenPlayView or a StartGamePlaySignal and ends when the test calls Finish on the fake
 * launcher, so no gameplay runs. Results are read back from the controller, the profile's progress
 * record and what the launcher recorded.
 */
#include "progression/levels/LevelController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/TempFolder.h"
#include "gameplay/match/GameplayResult.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/levels/FakeMatchLauncher.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

// The controller over a fake match side, a real energy controller with 10 per match and a profile.
class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() {
        bus->Declare<StartGamePlaySignal>();
        bus->Declare<PlayButtonPressSignal>();
        bus->Declare<ConnectionErrorSignal>();
        // Release lets the subscription outlast the handle returned here. The tests rely on both
        // handlers still running long after the constructor has ended.
        bus->Subscribe<ConnectionErrorSignal>([this](const ConnectionErrorSignal&) { ++connectionErrors; }).Release();
        bus->Subscribe<PlayButtonPressSignal>([this](const PlayButtonPressSignal& s) { playPresses.push_back(s); }).Release();
        // The currencies are tied to the profile's resources before the energy controller starts
        // and before Energy() looks one up. The balance is set last, so each test begins at
        // exactly 30, enough for three matches at 10.
        currencies.Initialize(profile->Data().PlayerResources);
        energy->Initialize();
        Energy().Set(30.0f);
        levels.SetCompleteCoinReward(50);
        levels.SetCompleteRatingReward(5);
    }
    // Runs before any member is destroyed, so the controller detaches from the launcher and the
    // bus while both still exist. After a test that disposes by itself this is a second call.
    ~LevelControllerTest() override { levels.Dispose(); }

    Currency& Energy() { return *currencies.GetCurrency("Energy"); }
    PlayerProgressData& Progress() { return profile->Data().PlayerProgress; }

    // Starts the frontier level and ends its match.
    void PlayFrontier(bool won) {
        // A failed ASSERT leaves only this helper: the match is then not finished, but the calling
        // test carries on with its own checks.
        ASSERT_TRUE(levels.OpenPlayView(levels.LastLevelNum()));
        launcher->Finish(won, levels.CurrentLevelNum());
    }

    test::TempFolder data;
    // A fixed date on a manual clock keeps the energy amounts independent of the day and speed of
    // the test run.
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    std::shared_ptr<PlayerProfile> profile =
        std::make_shared<PlayerProfile>(PlayerProfileSettings{data.Path(), "1"});
    CurrencyManager currencies{CreateGameCurrencies()};
    std::shared_ptr<EnergyController> energy =
        std::make_shared<EnergyController>(EnergySettings{}, currencies, *profile, utc);
    std::shared_ptr<test::FakeMatchLauncher> launcher = std::make_shared<test::FakeMatchLauncher>();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    // Declared after everything it is built from, since members are constructed in declaration
    // order and destroyed in reverse.
    LevelController levels{launcher, energy, profile, bus};
    int connectionErrors = 0;
    std::vector<PlayButtonPressSignal> playPresses;
};

TEST_F(LevelControllerTest, AFreshRecordsFrontierIsLevelZero) {
    // A fresh record holds -1, which is no playable level. The controller turns it into 0, and the
    // play signal then loads level 0.
    ASSERT_EQ(Progress().LastLevelId(), -1);
    levels.Initialize();
    EXPECT_EQ(levels.LastLevelNum(), 0);
    bus->Fire(StartGamePlaySignal{});
    EXPECT_EQ(launcher->loads, std::vector<std::int32_t>{0});
}

TEST_F(LevelControllerTest, TheStoredProgressIsReadAtStart) {
    Progress().SetLastLevelId(12);
    Progress().SetLastEpisodeId(2);
    levels.Initialize();
    EXPECT_EQ(levels.LastLevelNum(), 12);
    EXPECT_EQ(levels.LastEpisodeNum(), 2);
}

TEST_F(LevelControllerTest, StartingALevelSpendsEnergyBeginsTheMatchAndCountsAnAttempt) {
    Progress().SetLastLevelId(3);
    levels.Initialize();
    bus->Fire(StartGamePlaySignal{});
    EXPECT_EQ(launcher->loads, std::vector<std::int32_t>{3});
    EXPECT_EQ(launcher->begins, 1);
    // The 30 from the fixture less one match at 10.
    EXPECT_FLOAT_EQ(Energy().Amount(), 20.0f);
    EXPECT_EQ(Progress().CurrentAttempt(), 1);
    EXPECT_EQ(levels.CurrentLevelNum(), 3);
}

TEST_F(LevelControllerTest, NothingStartsWithoutPicturesOrEnergyAndAFailedLoadIsAConnectionError) {
    struct Case {
        const char* name;
        bool ready;
        float energy;
        bool loadSucceeds;
        std::size_t loads;
        int connectionErrors;
    };
    // Only the last row gets as far as loading a level. The first two are turned away earlier, so
    // they record no load and raise no connection error; 9 is just short of the price of 10. A
    // failed load costs neither energy nor an attempt.
    for (const Case& c : {Case{"pictures not loaded", false, 30.0f, true, 0, 0},
                          Case{"energy short", true, 9.0f, true, 0, 0},
                          Case{"level cannot be assembled", true, 30.0f, false, 1, 1}}) {
        SCOPED_TRACE(c.name);
        launcher->ready = c.ready;
        launcher->loadSucceeds = c.loadSucceeds;
        // The rows share one fixture, so what the previous row recorded is cleared. The begins
        // counter needs no reset because it has to stay 0 throughout.
        launcher->loads.clear();
        connectionErrors = 0;
        Energy().Set(c.energy);
        levels.Initialize();
        EXPECT_FALSE(levels.OpenPlayView(0));
        EXPECT_EQ(launcher->loads.size(), c.loads);
        EXPECT_EQ(launcher->begins, 0);
        EXPECT_EQ(connectionErrors, c.connectionErrors);
        EXPECT_FLOAT_EQ(Energy().Amount(), c.energy) << "no energy is spent";
        EXPECT_EQ(Progress().CurrentAttempt(), 0);
    }
}

TEST_F(LevelControllerTest, UnlimitedEnergyStartsALevelAtZeroEnergyWithoutSpending) {
    Energy().Set(0.0f);
    // With infinity time running, the start is allowed at a balance of 0, and the balance stays at
    // 0 instead of dropping to -10.
    energy->AddInfinityTime();
    levels.Initialize();
    EXPECT_TRUE(levels.OpenPlayView(0));
    EXPECT_FLOAT_EQ(Energy().Amount(), 0.0f);
}

TEST_F(LevelControllerTest, AWonFrontierLevelMovesTheFrontierAndIsSaved) {
    levels.Initialize();
    std::vector<std::int32_t> completed;
    levels.LevelCompleted.Add([&](std::int32_t n) { completed.push_back(n); }).Release();
    // Wins level 0, which moves the frontier to 1. PlayFrontier asks for the frontier anew on each
    // call, so the second win is on level 1.
    PlayFrontier(true);
    EXPECT_EQ(levels.LastLevelNum(), 1);
    EXPECT_EQ(Progress().LastLevelId(), 1);
    EXPECT_EQ(Progress().CurrentAttempt(), 0) << "a win resets the attempts";
    PlayFrontier(true);
    EXPECT_EQ(levels.LastLevelNum(), 2);
    EXPECT_EQ(completed, (std::vector<std::int32_t>{0, 1}));
    bus->Fire(StartGamePlaySignal{});
    EXPECT_EQ(launcher->loads.back(), 2) << "the play button starts the new frontier";
}

TEST_F(LevelControllerTest, ALostMatchKeepsTheFrontierAndTheAttempts) {
    Progress().SetLastLevelId(4);
    levels.Initialize();
    // Each start adds an attempt and no win comes between to clear them, so two losses leave the
    // count at 2.
    PlayFrontier(false);
    PlayFrontier(false);
    EXPECT_EQ(levels.LastLevelNum(), 4);
    EXPECT_EQ(Progress().LastLevelId(), 4);
    EXPECT_EQ(Progress().CurrentAttempt(), 2);
}

TEST_F(LevelControllerTest, ReplayingAnOlderLevelChangesNothingUnlessForced) {
    Progress().SetLastLevelId(5);
    levels.Initialize();
    ASSERT_TRUE(levels.OpenPlayView(2));
    launcher->Finish(true, 2);
    EXPECT_EQ(levels.LastLevelNum(), 5);
    EXPECT_EQ(Progress().LastLevelId(), 5);

    // Forcing level 7 lifts the frontier from 5 straight to 7 + 1 = 8 without a match being
    // played.
    levels.CompleteLevel(7, true);
    EXPECT_EQ(levels.LastLevelNum(), 8);
    EXPECT_EQ(Progress().LastLevelId(), 8);
    levels.CompleteLevel(3, true);
    EXPECT_EQ(levels.LastLevelNum(), 8) << "a forced older level never moves the frontier back";
}

TEST_F(LevelControllerTest, CompletingTheFirstLevelOfANewEpisodeSavesTheEpisode) {
    // Episode 0 gets two levels (0 and 1) and episode 1 gets three (2 to 4). The stored episode
    // follows the level just completed, not the new frontier: winning level 1 makes level 2 the
    // frontier but leaves the episode at 0 until level 2 is won.
    levels.AddLevelToList(0, 2);
    levels.AddLevelToList(1, 3);
    Progress().SetLastLevelId(1);
    levels.Initialize();
    PlayFrontier(true);
    EXPECT_EQ(levels.LastEpisodeNum(), 0) << "level 1 is still in episode 0";
    PlayFrontier(true);
    EXPECT_EQ(levels.LastEpisodeNum(), 1);
    EXPECT_EQ(Progress().LastEpisodeId(), 1);
}

TEST_F(LevelControllerTest, OpenLastPlayViewGoesThroughThePlayButtonSignalAndRestartReplaysTheCurrentLevel) {
    Progress().SetLastLevelId(2);
    levels.Initialize();
    // This fires the play button signal without a level number and loads nothing. The two loads
    // expected at the end therefore come from OpenPlayView and RestartLevel alone.
    levels.OpenLastPlayView();
    ASSERT_EQ(playPresses.size(), 1u);
    EXPECT_FALSE(playPresses[0].levelNumber.has_value());
    ASSERT_TRUE(levels.OpenPlayView(2));
    launcher->Finish(false, 2);
    EXPECT_TRUE(levels.RestartLevel());
    EXPECT_EQ(launcher->loads, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(LevelControllerTest, ADisposedControllerIgnoresTheMatchAndTheSignal) {
    levels.Initialize();
    levels.Dispose();
    bus->Fire(StartGamePlaySignal{});
    launcher->Finish(true, 0);
    EXPECT_TRUE(launcher->loads.empty());
    EXPECT_EQ(levels.LastLevelNum(), 0);
    // Dispose has taken the controller's handler off the launcher, so the Finish call above
    // reached nobody.
    EXPECT_EQ(launcher->completed.Count(), 0u);
}

} // namespace
} // namespace twinspot
