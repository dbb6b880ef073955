/*
 * Runs the level controller against a real match, from the start of a level through play to the
 * tapped result window, and checks that energy, attempts and frontier come out right.
 * GameplayMatchLauncher connects it to the harness's gameplay controller and pictures database.
 * Each test starts a match, lets FinishMatch play it out and then reads the frontier and the
 * stored progress.
 */
#include <gtest/gtest.h>

#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "gameplay/states/MatchHarness.h"
#include "progression/levels/GameplayMatchLauncher.h"
#include "progression/levels/LevelController.h"

namespace twinspot::test {
namespace {

// The level controller over the real match: the gameplay controller and pictures database of the
// match harness (one round of one picture with three differences), a real energy controller.
class LevelMatch : public MatchHarness {
protected:
    void SetUp() override {
        Build({{1, 3}});
        currencies.Initialize(profile->Data().PlayerResources);
        energy = std::make_shared<EnergyController>(EnergySettings{}, currencies, *profile, utcClock);
        energy->Initialize();
        // Exactly the price of one match, so a second start has to be refused.
        currencies.GetCurrency("Energy")->Set(10.0f);
        levels = std::make_shared<LevelController>(std::make_shared<GameplayMatchLauncher>(controller, database),
                                                   energy, profile, bus);
        levels->SetCompleteCoinReward(50);
        // Stored before Initialize, which is when the level controller reads it.
        profile->Data().PlayerProgress.SetLastLevelId(1);
        levels->Initialize();
    }
    void TearDown() override {
        // Goes from user to used: the level controller draws on the energy controller, and both
        // work with the harness's profile, so the harness comes last.
        levels->Dispose();
        energy->Dispose();
        MatchHarness::TearDown();
    }

    // Plays the started match to its end and taps the result window away.
    void FinishMatch(bool win) {
        // The limit makes a match that never begins fail the test instead of hanging it.
        ASSERT_TRUE(RunUntil([&] { return manager->IsPlaying(); }, 10.0f));
        if (win) {
            ClearPicture();
            ASSERT_TRUE(RunUntil([&] { return winWindow->callback != nullptr; }, 5.0f));
            winWindow->Tap();
        } else {
            // The player finds nothing here and loses to the bots, which get a limit of 20 against
            // the 5 allowed after a cleared picture.
            BotsAlwaysFind();
            ASSERT_TRUE(RunUntil([&] { return failWindow->callback != nullptr; }, 20.0f));
            failWindow->Tap();
        }
        Frames(2.0f);
        ASSERT_FALSE(controller->GameActive());
    }

    CurrencyManager currencies{CreateGameCurrencies()};
    std::shared_ptr<EnergyController> energy;
    std::shared_ptr<LevelController> levels;
};

TEST_F(LevelMatch, ThePlayButtonStartsTheFrontierAndAWinMovesIt) {
    bus->Fire(StartGamePlaySignal{});
    EXPECT_TRUE(controller->GameActive());
    EXPECT_FLOAT_EQ(currencies.GetCurrency("Energy")->Amount(), 0.0f);
    EXPECT_EQ(profile->Data().PlayerProgress.CurrentAttempt(), 1);
    FinishMatch(true);
    EXPECT_EQ(levels->LastLevelNum(), 2);
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 2);
    EXPECT_EQ(profile->Data().PlayerProgress.CurrentAttempt(), 0);
}

TEST_F(LevelMatch, ALostMatchKeepsTheFrontierAndWithoutEnergyNothingStarts) {
    ASSERT_TRUE(levels->OpenPlayView(1));
    FinishMatch(false);
    EXPECT_EQ(levels->LastLevelNum(), 1);
    EXPECT_EQ(profile->Data().PlayerProgress.CurrentAttempt(), 1);

    EXPECT_FALSE(levels->OpenPlayView(1)) << "the first match spent all the energy";
    EXPECT_FALSE(controller->GameActive());
}

} // namespace
} // namespace twinspot::test
