// Bursts of misses, played by the real game headless: the miss-click window's penalties and the block that
// only an aim bought with coins lifts.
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

} // namespace
} // namespace twinspot
