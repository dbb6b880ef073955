// The map's heads-up view in the real game, headless: the play button starts the frontier level with its
// energy flight, and a play without the energy for it opens the not-enough-energy window, whose purchase
// starts the level after all.
#include <gtest/gtest.h>

#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

// A returning player whose energy is gone: the first run makes the record, which is then emptied of energy.
TEST_F(MatchRun, AnEnergyEmptyPlayOpensTheEnergyWindowAndItsPurchaseStartsTheLevel) {
    ASSERT_EQ(Play("wait 1.5\nquit\n").exitCode, 0);
    auto save = SaveData();
    for (auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == "Energy") {
            resource["Value"] = 0.0;
        }
    }
    test::WriteText(Data() / "save.data", save.dump());

    const auto run = Play("wait 1.5\n"
                          "frames 10\n"
                          "screenshot hud-empty.png\n"
                          "click HudPlayButton\n"
                          "frames 30\n"
                          "screenshot not-enough-energy.png\n"
                          // Fails the run (exit 2) unless the window is open.
                          "click BuyEnergyButton\n"
                          "wait 5\n"
                          "screenshot bought.png\n"
                          "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Events("level_start").size(), 1u) << "the level paid for with coins starts";
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()), 300.0 - 90.0) << "the configured energy price, paid once";
}

TEST_F(MatchRun, TheEnergyWindowStaysShutWhileThereIsEnergy) {
    // A fresh player has full energy: the play button starts the level, the energy window never opens.
    const auto run = Play("wait 1.5\n"
                          "frames 10\n"
                          "click HudPlayButton\n"
                          "wait 5\n"
                          "click BuyEnergyButton\n"
                          "quit\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no active node or anchor named 'BuyEnergyButton'"), std::string::npos) << run.output;
    EXPECT_EQ(Events("level_start").size(), 1u);
}

} // namespace
} // namespace twinspot
