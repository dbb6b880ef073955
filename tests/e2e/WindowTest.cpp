#include <gtest/gtest.h>

#include <cstdio>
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

TEST(WindowTest, TheWindowOpensClicksResizesAndLooksLikeTheHeadlessRun) {
    if (!OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window cannot be tested here";
    }
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool (Debian package xdotool) is needed to click into the window";
    XServer x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    TempFolder folder;
    const auto dir = folder.Path();
    // The first screenshot comes before anything outside touches the window; the run then waits for the
    // test to click and resize; the second shows the resized layout; then it waits for F11 (full screen).
    const auto resizedGo = dir / "resized";
    const auto fullScreen = dir / "full-screen";
    const std::string script = "frames 30\nscreenshot w1.png\nwaitfile " + resizedGo.string() +
                               "\nframes 2\nscreenshot w2.png\nwaitfile " + fullScreen.string() + "\nquit\n";
    test::WriteText(dir / "run.txt", script);
    const std::string log = (dir / "window.log").string();
    // The X11, D-Bus and GL driver libraries keep allocations until exit; the leak checker would count
    // them, so it is off for this process only (the headless runs keep it).
    const std::string command = "DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(TWINSPOT_BINARY) +
                                " --sample --data-dir " + Quote((dir / "data").string()) + " --script " +
                                Quote((dir / "run.txt").string()) + " --screenshot-dir " + Quote(dir.string()) +
                                " > " + Quote(log) + " 2>&1";
    Child game({"sh", "-c", command});
    ASSERT_TRUE(game.Started());

    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "w1.png"); }, 30s)) << ReadText(log);
    const std::string startLog = ReadText(log);
    const std::string marker = "layout 540x960: PlayButton at ";
    const auto at = startLog.find(marker);
    int buttonX = 0;
    int buttonY = 0;
    ASSERT_TRUE(at != std::string::npos &&
                std::sscanf(startLog.c_str() + at + marker.size(), "%d %d", &buttonX, &buttonY) == 2)
        << startLog;
    const std::string display = "DISPLAY=" + x.Display() + " ";
    const auto search = RunCommand(display + "xdotool search --sync --name Twinspot");
    ASSERT_EQ(search.exitCode, 0) << search.output;
    const std::string window = search.output.substr(0, search.output.find('\n'));

    const auto click = RunCommand(display + "xdotool mousemove --window " + window + " " + std::to_string(buttonX) + " " +
                                  std::to_string(buttonY) + " click 1");
    ASSERT_EQ(click.exitCode, 0) << click.output;
    EXPECT_TRUE(WaitFor([&] { return ReadText(log).find("'PlayButton' clicked (1)") != std::string::npos; }, 30s))
        << ReadText(log);

    const auto resize = RunCommand(display + "xdotool windowsize " + window + " 720 960");
    ASSERT_EQ(resize.exitCode, 0) << resize.output;
    EXPECT_TRUE(WaitFor([&] { return ReadText(log).find("layout 720x960") != std::string::npos; }, 30s))
        << ReadText(log);
    test::WriteText(resizedGo, "");

    // Once the resized screenshot is taken, F11 fills the X screen (1280 x 1024; there is no window manager).
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "w2.png"); }, 15s)) << ReadText(log);
    const auto f11 = RunCommand(display + "xdotool key --window " + window + " F11");
    ASSERT_EQ(f11.exitCode, 0) << f11.output;
    EXPECT_TRUE(WaitFor([&] { return ReadText(log).find("layout 1280x1024") != std::string::npos; }, 30s))
        << ReadText(log);
    test::WriteText(fullScreen, "");

    const auto code = game.Wait(30s);
    ASSERT_TRUE(code.has_value()) << "the scripted window run did not end";
    EXPECT_EQ(*code, 0) << ReadText(log);
    const auto resized = Texture::Load((dir / "w2.png").string());
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->Width(), 720);
    EXPECT_EQ(resized->Height(), 960);

    // The same frame headless: the same picture, apart from anti-aliasing differences between renderers.
    const auto headless = RunCommand(std::string(TWINSPOT_BINARY) + " --sample --headless --data-dir " +
                                     Quote((dir / "data").string()) + " --script " + Quote((dir / "run.txt").string()) +
                                     " --screenshot-dir " + Quote((dir / "headless").string()));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_LT(test::DifferentPixelShare((dir / "w1.png").string(), (dir / "headless" / "w1.png").string(), 48), 0.02);
}

} // namespace
} // namespace twinspot
