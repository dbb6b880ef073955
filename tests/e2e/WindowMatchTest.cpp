// A match in a real window under Xvfb, for a horizontal and a vertical picture: the scripted run finds a
// difference, and its screenshot matches the headless run of the same script frame for frame in layout.
// Then the zoom booster under the mouse wheel of the real window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Process.h"
#include "XServer.h"

namespace twinspot {
namespace {

struct PictureCase {
    const char* name;
    const char* picture;
};

class WindowMatchTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WindowMatchTest, APictureIsPlayedInTheWindowAsHeadless) {
    if (!test::OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window cannot be tested here";
    }
    test::XServer x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    test::TempFolder folder;
    const auto dir = folder.Path();
    test::WriteText(dir / "run.txt", "wait 2\ntapdiff 0\ntapdiff 1\nframes 30\nscreenshot found.png\nquit\n");
    const std::string arguments = std::string(" --picture ") + GetParam().picture + " --seed 5 --script " +
                                  test::Quote((dir / "run.txt").string());

    const std::string log = (dir / "window.log").string();
    // The X11 and GL driver libraries keep allocations until exit: the leak checker is off for this run only.
    const auto window = test::RunCommand("DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
                                         std::string(TWINSPOT_BINARY) + arguments + " --data-dir " +
                                         test::Quote((dir / "window-data").string()) + " --screenshot-dir " +
                                         test::Quote((dir / "window").string()));
    ASSERT_EQ(window.exitCode, 0) << window.output;
    EXPECT_EQ(window.output.find("skipped"), std::string::npos) << "the taps found a playing picture\n"
                                                                << window.output;

    const auto headless = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless" + arguments + " --data-dir " +
                                           test::Quote((dir / "headless-data").string()) + " --screenshot-dir " +
                                           test::Quote((dir / "headless").string()));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_LT(test::DifferentPixelShare((dir / "window" / "found.png").string(),
                                        (dir / "headless" / "found.png").string(), 48),
              0.03);
}

// The zoom booster zooms the pictures in; a turn of the real mouse wheel towards the user zooms them part of
// the way out, exactly as a scripted notch of the wheel does headless.
TEST(WindowZoomTest, TheMouseWheelZoomsLikeAScriptedNotch) {
    using namespace std::chrono_literals;
    if (!test::OnPath("Xvfb") || !test::OnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb and xdotool (Debian packages xvfb, xdotool) are needed to turn a wheel in a window";
    }
    test::XServer x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    test::TempFolder folder;
    const auto dir = folder.Path();
    // The fifth level: the zoom is unlocked there and the start profile holds some.
    const std::string before = "tapdiff 0\nmove 270 500\nclick ZoomButton\nwait 1.5\nscreenshot zoomed.png\n";
    const std::string after = "wait 2\nscreenshot wheeled.png\nquit\n";
    // The window's run announces with its first screenshot that it is ready for the wheel, and waits until
    // the test says that the wheel is turned: no guess of how long either side takes.
    const auto turned = dir / "wheel-turned";
    test::WriteText(dir / "window.txt", before + "waitfile " + turned.string() + "\n" + after);
    test::WriteText(dir / "headless.txt", before + "wheel -1\n" + after);
    const std::string common = " --level 5 --seed 5";

    const std::string log = (dir / "window.log").string();
    const std::string command = "DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
                                std::string(TWINSPOT_BINARY) + common + " --script " +
                                test::Quote((dir / "window.txt").string()) + " --data-dir " +
                                test::Quote((dir / "window-data").string()) + " --screenshot-dir " +
                                test::Quote((dir / "window").string()) + " > " + test::Quote(log) + " 2>&1";
    test::Child game({"sh", "-c", command});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(test::WaitFor([&] { return std::filesystem::exists(dir / "window" / "zoomed.png"); }, 60s))
        << test::ReadText(log);
    const std::string display = "DISPLAY=" + x.Display() + " ";
    const auto search = test::RunCommand(display + "xdotool search --sync --name Twinspot");
    ASSERT_EQ(search.exitCode, 0) << search.output;
    const std::string window = search.output.substr(0, search.output.find('\n'));
    // Button 5 is the wheel turned towards the user: one notch out.
    const auto wheel = test::RunCommand(display + "xdotool mousemove --window " + window + " 270 460 click 5");
    ASSERT_EQ(wheel.exitCode, 0) << wheel.output;
    test::WriteText(turned, "");
    const auto code = game.Wait(60s);
    ASSERT_TRUE(code.has_value()) << "the scripted window run did not end";
    ASSERT_EQ(*code, 0) << test::ReadText(log);

    const auto headless = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless" + common + " --script " +
                                           test::Quote((dir / "headless.txt").string()) + " --data-dir " +
                                           test::Quote((dir / "headless-data").string()) + " --screenshot-dir " +
                                           test::Quote((dir / "headless").string()));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    const std::string zoomed = (dir / "window" / "zoomed.png").string();
    const std::string wheeled = (dir / "window" / "wheeled.png").string();
    EXPECT_GT(test::DifferentPixelShare(zoomed, wheeled, 48), 0.2) << "the wheel changed the zoom";
    EXPECT_LT(test::DifferentPixelShare(wheeled, (dir / "headless" / "wheeled.png").string(), 48), 0.03)
        << "by as much as one scripted notch of the wheel";
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, WindowMatchTest,
                         ::testing::Values(PictureCase{"Horizontal", "Diff_2"}, PictureCase{"Vertical", "Diff_5"}),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

} // namespace
} // namespace twinspot
