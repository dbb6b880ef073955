/*
 * Runs the built game in a throwaway X server and judges it from outside, by its log, by what
 * xdotool reports and by the file it saves. Each test starts the game through a shell that sends
 * its output to a log in a temporary folder, then polls that log until the game has reached the
 * wanted state. Only then does the test change the window, because a command sent too early would
 * race with the start. Counts turns the log into samples, and the tests compare samples taken at
 * different times.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Process.h"
#include "XServer.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;
using test::Child;
using test::OnPath;
using test::Quote;
using test::ReadText;
using test::RunCommand;
using test::TempFolder;
using test::WaitFor;
using test::XServer;

struct FrameCounts {
    double at = 0.0;
    long stepped = 0;
    long drawn = 0;
};

// The "frames:" lines the game writes about once a second with --frame-stats.
std::vector<FrameCounts> Counts(const std::string& log) {
    std::vector<FrameCounts> out;
    std::size_t at = 0;
    // The step of 8 is the length of "frames: ", so the search goes on behind the marker just
    // found and comes to an end.
    while ((at = log.find("frames: ", at)) != std::string::npos) {
        FrameCounts c;
        // The game may be writing while the log is read: a line cut off before its third number
        // converts fewer than 3 fields and is left out.
        if (std::sscanf(log.c_str() + at, "frames: %lf s stepped %ld drawn %ld", &c.at, &c.stepped, &c.drawn) == 3) {
            out.push_back(c);
        }
        at += 8;
    }
    return out;
}

// A free-running window (no script) that shows a still screen draws no frame and steps only a few times
// a second; hidden, it draws nothing either, and shown again it paints its picture at once.
TEST(WindowPowerTest, AStillOrHiddenWindowDrawsNothingAndStepsRarely) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window cannot be tested here";
    }
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool (Debian package xdotool) is needed to hide the window";
    XServer x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    TempFolder folder;
    const auto dir = folder.Path();
    const std::string log = (dir / "window.log").string();
    const std::string command = "DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(TWINSPOT_BINARY) + " --window 540x960 --frame-stats --region US --content " +
                                Quote(TWINSPOT_TEST_CONTENT) + " --data-dir " + Quote((dir / "data").string()) + " > " +
                                Quote(log) + " 2>&1";
    Child game({"sh", "-c", command});
    ASSERT_TRUE(game.Started());
    // The loading screen at rest: the catalogue is in and the play button waits.
    ASSERT_TRUE(WaitFor([&] { return ReadText(log).find("Loaded 16 of 16 pictures") != std::string::npos; }, 60s))
        << ReadText(log);
    // An index, not a count: with 5 lines so far it is 7, which skips two more lines so that the
    // last frames of loading stay out. Waiting for 10 lines then leaves at least two intervals
    // between counts[7] and the last one.
    const std::size_t settled = Counts(ReadText(log)).size() + 2;
    ASSERT_TRUE(WaitFor([&] { return Counts(ReadText(log)).size() >= settled + 3; }, 30s)) << ReadText(log);
    auto counts = Counts(ReadText(log));
    const FrameCounts& from = counts[settled];
    const FrameCounts& to = counts.back();
    EXPECT_EQ(to.drawn, from.drawn) << "a still screen drew frames:\n"
                                    << ReadText(log);
    // The span comes from the game's own time stamps, so slow polling does not distort the rate:
    // over 2 seconds up to 15 * 2 + 2 = 32 steps pass.
    const double seconds = to.at - from.at;
    EXPECT_LE(static_cast<double>(to.stepped - from.stepped), 15.0 * seconds + 2.0) << ReadText(log);

    const auto search = RunCommand("DISPLAY=" + x.Display() + " xdotool search --sync --name Twinspot");
    ASSERT_EQ(search.exitCode, 0) << search.output;
    // xdotool prints one window id per line, and the first is used. Without a line break find
    // gives npos and substr keeps the whole text.
    const std::string window = search.output.substr(0, search.output.find('\n'));
    ASSERT_EQ(RunCommand("DISPLAY=" + x.Display() + " xdotool windowunmap --sync " + window).exitCode, 0);
    // Skips the next line, whose interval may still hold frames drawn before the window was
    // hidden.
    const std::size_t hidden = Counts(ReadText(log)).size() + 1;
    ASSERT_TRUE(WaitFor([&] { return Counts(ReadText(log)).size() >= hidden + 3; }, 30s)) << ReadText(log);
    // This assignment ends the life of the elements that from and to refer to, so neither may be
    // used from here on.
    counts = Counts(ReadText(log));
    EXPECT_EQ(counts.back().drawn, counts[hidden].drawn) << "a hidden window drew frames";

    ASSERT_EQ(RunCommand("DISPLAY=" + x.Display() + " xdotool windowmap --sync " + window).exitCode, 0);
    // Taken from the samples read before the window was mapped, so a repaint that comes at once
    // still counts as new.
    const long before = counts.back().drawn;
    EXPECT_TRUE(WaitFor([&] { return Counts(ReadText(log)).back().drawn > before; }, 30s))
        << "the window shown again was not painted:\n"
        << ReadText(log);
}

// The window opens where the player left it: its size and place outlive the run (ended by a termination
// signal here, which saves like closing the window), and the next start restores them.
TEST(WindowPowerTest, TheWindowKeepsItsSizeAndPlaceAcrossStarts) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window cannot be tested here";
    }
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool (Debian package xdotool) is needed to move the window";
    XServer x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    TempFolder folder;
    const auto dir = folder.Path();
    const std::string display = "DISPLAY=" + x.Display() + " ";
    // exec lets the game take the shell's place, so the SIGTERM sent by Child reaches the game
    // itself. Both starts use the same data folder, which is how the second finds what the first
    // saved.
    const auto start = [&](const std::string& log) {
        return std::make_unique<Child>(std::vector<std::string>{
            "sh", "-c",
            "exec env " + display + "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " + std::string(TWINSPOT_BINARY) +
                " --frame-stats --region US --content " + Quote(TWINSPOT_TEST_CONTENT) + " --data-dir " +
                Quote((dir / "data").string()) + " > " + Quote(log) + " 2>&1"});
    };
    const std::string first = (dir / "first.log").string();
    auto game = start(first);
    ASSERT_TRUE(WaitFor([&] { return !Counts(ReadText(first)).empty(); }, 60s)) << ReadText(first);
    auto search = RunCommand(display + "xdotool search --sync --name Twinspot");
    ASSERT_EQ(search.exitCode, 0) << search.output;
    std::string window = search.output.substr(0, search.output.find('\n'));
    ASSERT_EQ(RunCommand(display + "xdotool windowsize --sync " + window + " 600 700 windowmove --sync " + window +
                         " 100 50")
                  .exitCode,
              0);
    // xdotool returning shows only that the X server has the new size; this line shows that the
    // game has seen it too.
    ASSERT_TRUE(WaitFor([&] { return ReadText(first).find("[Screen] 600x700") != std::string::npos; }, 30s))
        << ReadText(first);
    // The game must still be running here, or the saved file would not prove that the signal makes
    // it save.
    ASSERT_TRUE(game->Wait(1ms) == std::nullopt);
    game.reset(); // SIGTERM, then the wait for its end
    // The first four numbers are x, y, width and height as set above. The file can be read at once
    // because the reset has waited for the process to end.
    EXPECT_EQ(ReadText(dir / "data" / "window.txt"), "100 50 600 700 0\n");

    const std::string second = (dir / "second.log").string();
    // A log of its own, so that frame lines of the first run cannot satisfy the wait below.
    game = start(second);
    ASSERT_TRUE(WaitFor([&] { return !Counts(ReadText(second)).empty(); }, 60s)) << ReadText(second);
    search = RunCommand(display + "xdotool search --sync --name Twinspot");
    window = search.output.substr(0, search.output.find('\n'));
    // Asks the X server where the window really is instead of relying on what the game logs.
    const auto geometry = RunCommand(display + "xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.output.find("Position: 100,50"), std::string::npos) << geometry.output;
    EXPECT_NE(geometry.output.find("Geometry: 600x700"), std::string::npos) << geometry.output;
}

} // namespace
} // namespace twinspot
