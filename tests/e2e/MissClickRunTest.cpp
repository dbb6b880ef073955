// Bursts of misses, played by the real game headless: the miss-click window's penalties and the block that
// only an aim bought with coins lifts.
#include <filesystem>
#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

// Three bursts of misses on the second level: the fourth miss of a row opens the miss-click window with its
// countdown (while it is open no picture takes taps), the third burst blocks play until an aim is bought with
// coins. (The first level is the tutorial's, without the booster bar, so no aim can be bought there.)
TEST_F(MatchRun, BurstsOfMissesPenaliseThenBlockUntilAnAimIsBought) {
    std::string script = "wait 1\n";
    for (int burst = 1; burst <= 3; ++burst) {
        script += "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\n";
        script += "screenshot burst" + std::to_string(burst) + ".png\n";
        if (burst < 3) {
            script += "wait 7\n";
        }
    }
    // The buy button exists only on the no-tries panel, which the third burst opens (a click on a node that is
    // not active ends the run with exit code 2).
    script += "click BuyAimNoTryButton\n"
              "frames 60\n"
              "screenshot bought.png\n"
              "tapdiff 1\n" // line 25: play goes on
              "frames 10\n"
              "quit\n";
    const auto run = Play(script, "--level 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("skipped"), std::string::npos) << "every miss and the tap after the purchase were played\n"
                                                             << run.output;
    const auto found = Events("diff_found");
    ASSERT_FALSE(found.empty()) << "the tap after the purchase found a difference";
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()), 300.0 - 45.0) << "the aim was paid with coins";
}

// A blocked match is given up only through its confirmation: going back keeps the match, confirming ends it
// as left, with no coin spent. Played in Russian in a landscape window, whose words must fit too.
TEST_F(MatchRun, ABlockedMatchIsGivenUpOnlyAfterItsConfirmation) {
    std::filesystem::create_directories(Data());
    test::WriteText(Data() / "prefs.json", R"({"ints":{"localisation":1}})");
    std::string script = "wait 1\n";
    for (int burst = 1; burst <= 3; ++burst) {
        script += "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\n";
        if (burst < 3) {
            script += "wait 7\n";
        }
    }
    script += "screenshot blocked.png\n"
              "click GiveUpButton\n"
              "frames 30\n"
              "screenshot give-up.png\n"
              "click GiveUpBackButton\n"
              "frames 30\n"
              "screenshot back.png\n"
              "click GiveUpButton\n"
              "frames 30\n"
              "click GiveUpConfirmButton\n"
              "wait 8\n"
              "screenshot given-up.png\n"
              "click FailTapArea\n"
              "wait 4\n"
              "quit\n";
    const auto run = Play(script, "--level 2 --window 960x540");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto finishes = Events("level_finish");
    ASSERT_EQ(finishes.size(), 1u) << "going back from the confirmation ended nothing; confirming ended the match";
    EXPECT_EQ(finishes[0]["result"], "leave");
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()), 300.0) << "giving up costs no coins";
}

} // namespace
} // namespace twinspot
