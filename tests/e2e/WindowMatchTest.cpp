// A match in a real window under Xvfb, for a horizontal and a vertical picture: the scripted run finds a
// difference, and its screenshot matches the headless run of the same script frame for frame in layout.
#include <gtest/gtest.h>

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
    EXPECT_EQ(window.output.find("skipped"), std::string::npos) << "the taps found a playing picture\n" << window.output;

    const auto headless = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless" + arguments + " --data-dir " +
                                           test::Quote((dir / "headless-data").string()) + " --screenshot-dir " +
                                           test::Quote((dir / "headless").string()));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_LT(test::DifferentPixelShare((dir / "window" / "found.png").string(),
                                        (dir / "headless" / "found.png").string(), 48),
              0.03);
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, WindowMatchTest,
                         ::testing::Values(PictureCase{"Horizontal", "Diff_2"}, PictureCase{"Vertical", "Diff_5"}),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

} // namespace
} // namespace twinspot
