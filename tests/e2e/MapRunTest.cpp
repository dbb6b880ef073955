// The episode map in whole runs of the game: a returning player wins the frontier level from the map, sees
// the frontier move on when he is back, quits, and the next start opens the map at the new frontier.
#include <gtest/gtest.h>

#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

// Every difference of a one-picture, five-difference level, then the win window's tap and the way back.
constexpr const char* WIN_AND_RETURN = "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                       "wait 12\n"
                                       "click WinTapArea\n"
                                       "wait 6\n";

bool Logged(const test::ProcessResult& run, const std::string& line) {
    return run.output.find(line) != std::string::npos;
}

TEST_F(MatchRun, AReturningPlayerSeesTheFrontierMoveOnAndTheNextStartOpensThere) {
    // A first session: the first level won from the map.
    auto run = Play(std::string(START_LEVEL) + WIN_AND_RETURN + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 1) << run.output;

    // The returning player: the map opens on level 2; Play starts it; the win moves the frontier on to
    // level 3 on the map he comes back to.
    run = Play("wait 1.5\n"
               "click PlayButton\n"
               "frames 10\n"
               "screenshot returning.png\n"
               "click HudPlayButton\n" +
               std::string(WIN_AND_RETURN) +
               "screenshot back.png\n"
               "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Logged(run, "[MapView] frontier level 2 of ")) << run.output;
    EXPECT_TRUE(Logged(run, "[MapView] frontier moved on to level 3")) << run.output;
    EXPECT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 2);
    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["level_number"], 2) << "Play started the frontier";

    // The next start: the map opens at the new frontier.
    run = Play("wait 1.5\n"
               "click PlayButton\n"
               "frames 2\n"
               "screenshot next-start.png\n"
               "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Logged(run, "[MapView] frontier level 3 of ")) << run.output;
    EXPECT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 2);
}

} // namespace
} // namespace twinspot
