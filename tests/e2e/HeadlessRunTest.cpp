/*
 * Drives the built game binary from outside: each test composes a shell command, runs it and
 * judges the exit code, the printed text and the screenshots left behind. The fixture gives a test
 * its own folder and a builder for scripted headless commands; tests about the command line itself
 * or a missing display compose theirs directly. In the cases here 0 means a completed run, 2 a
 * mistake in the options or the script, and 1 a windowed start that found no display.
 */
#include <gtest/gtest.h>

#include <string>

#include "Process.h"

namespace twinspot {
namespace {

using test::Quote;
using test::RunCommand;
using test::TempFolder;

// The arguments go into the command unchanged, so callers pass paths through Quote first. The
// result can also follow an env prefix, as the display test does.
std::string Twinspot(const std::string& args) { return std::string(TWINSPOT_BINARY) + " " + args; }

class HeadlessRunTest : public ::testing::Test {
protected:
    // Only writes the script and returns the command; nothing runs yet. A second call in the same
    // test overwrites run.txt, so run the first command before building the next. Both calls also
    // share the data folder.
    std::string Headless(const std::string& script, const std::string& extra = "") {
        test::WriteText(folder.Path() / "run.txt", script);
        return Twinspot("--sample --headless --data-dir " + Quote((folder.Path() / "data").string()) + " --script " +
                        Quote((folder.Path() / "run.txt").string()) + " --screenshot-dir " +
                        Quote((folder.Path() / "shots").string()) + " " + extra);
    }
    // GoogleTest builds a new fixture for each test, so no saved data or screenshots carry over
    // between tests.
    TempFolder folder;
};

TEST_F(HeadlessRunTest, TheCommandLineExplainsItselfAndRejectsMistakes) {
    const auto help = RunCommand(Twinspot("--help"));
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: twinspot"), std::string::npos);
    EXPECT_NE(help.output.find("--screenshot-dir"), std::string::npos);
    const auto version = RunCommand(Twinspot("--version"));
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(version.output.rfind("twinspot ", 0), 0u);

    // Each entry is a whole argument string that the shell splits: "--window 12" arrives as an
    // option and its value, "--script" as an option with its value left out.
    for (const char* bad : {"--bogus", "--window 12", "--window 100x", "--seed -3", "--script", "--frames x",
                            "--level 0", "extra"}) {
        const auto result = RunCommand(Twinspot(bad));
        EXPECT_EQ(result.exitCode, 2) << bad;
        EXPECT_NE(result.output.find("usage: twinspot"), std::string::npos) << bad;
    }
}

TEST_F(HeadlessRunTest, AScriptWithEveryCommandRunsToTheEnd) {
    const auto result = RunCommand(Headless("# every command once\n"
                                            "wait 0.25\n"
                                            "frames 3\n"
                                            "tap 400 300\n"
                                            "press 270 660\n"
                                            "move 270 600\n"
                                            "release 270 600\n"
                                            "click PlayButton\n"
                                            "pinch 40\n"
                                            "click NameField\n"
                                            "key a\n"
                                            "key backspace\n"
                                            "tapdiff 1\n"
                                            "tapmiss\n"
                                            "screenshot first.png\n"
                                            "quit\n"
                                            "screenshot never.png\n",
                                            "--seed 7 --window 600x900"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("button 'PlayButton' clicked (1)"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("run.txt:13: no picture is being played"), std::string::npos) << result.output;
    const auto shot = Texture::Load((folder.Path() / "shots" / "first.png").string());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 600);
    EXPECT_EQ(shot->Height(), 900);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shots" / "never.png"));
}

TEST_F(HeadlessRunTest, ABadLineStopsTheRunWithFileAndLine) {
    const auto parse = RunCommand(Headless("frames 1\n\nscreenshot a.png\nteleport 3 4\nquit\n"));
    EXPECT_EQ(parse.exitCode, 2);
    EXPECT_NE(parse.output.find("run.txt:4: unknown command 'teleport'"), std::string::npos) << parse.output;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shots" / "a.png")) << "nothing runs before the check";

    // A well-formed click on an unknown name also ends with 2, so only the message tells it from a
    // parse error.
    const auto missing = RunCommand(Headless("frames 1\nclick NoSuchButton\n"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("run.txt:2: no active node or anchor named 'NoSuchButton'"), std::string::npos)
        << missing.output;

    // Built without Headless, which would have written the script file.
    const auto unreadable = RunCommand(Twinspot("--headless --script /nonexistent/twinspot/run.txt"));
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_NE(unreadable.output.find("/nonexistent/twinspot/run.txt"), std::string::npos);
}

TEST_F(HeadlessRunTest, WithoutAScriptItRunsTheFramesAndKeepsTheLastOne) {
    const auto result =
        RunCommand(Twinspot("--sample --headless --frames 12 --data-dir " + Quote((folder.Path() / "data").string()) +
                            " --screenshot-dir " + Quote(folder.Path().string())));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("after 12 frames"), std::string::npos);
    // With no script to ask for a screenshot, the last frame is saved as final.png directly in the
    // given folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "final.png"));
}

TEST_F(HeadlessRunTest, WithoutADisplayABareStartFallsBackToHeadlessAndSaysSo) {
    // SDL's own choice without a display is its in-memory "offscreen" driver: that is no display either.
    for (const char* driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=x11"}) {
        // The driver text completes env's argument list: the first removes the variable, the
        // second sets it. Options of env must precede assignments, so HOME is appended after it.
        const std::string noDisplay = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + driver + " ";
        // This start names no data folder. An empty XDG_DATA_HOME means the default under HOME,
        // which here is the test's folder.
        const auto bare = RunCommand(noDisplay + "HOME=" + Quote(folder.Path().string()) + " XDG_DATA_HOME= " +
                                     std::string(TWINSPOT_BINARY));
        EXPECT_EQ(bare.exitCode, 0) << driver << "\n"
                                    << bare.output;
        EXPECT_NE(bare.output.find("no display"), std::string::npos) << driver << "\n"
                                                                     << bare.output;
        EXPECT_NE(bare.output.find("running headless instead"), std::string::npos) << driver << "\n"
                                                                                   << bare.output;

        // Given options but not --headless, the same situation is an error with a hint instead of
        // a fallback.
        const auto windowed =
            RunCommand(noDisplay + Twinspot("--sample --data-dir " + Quote((folder.Path() / "d").string())));
        EXPECT_EQ(windowed.exitCode, 1) << driver;
        EXPECT_NE(windowed.output.find("run with --headless"), std::string::npos) << driver << "\n"
                                                                                  << windowed.output;
    }
    // Asked for by name, the in-memory driver gives a window that a script can drive. The graphics libraries
    // it loads keep allocations until exit, so the leak checker is off for this process only.
    test::WriteText(folder.Path() / "run.txt", "frames 3\nclick PlayButton\nquit\n");
    const auto offscreen = RunCommand("env -u DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                                      Twinspot("--sample --data-dir " + Quote((folder.Path() / "d").string()) +
                                               " --script " + Quote((folder.Path() / "run.txt").string())));
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.output;
    EXPECT_NE(offscreen.output.find("'PlayButton' clicked (1)"), std::string::npos) << offscreen.output;
}

} // namespace
} // namespace twinspot
