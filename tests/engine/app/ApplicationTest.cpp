/*
 * Exercises Application on a real temporary folder: quit and pause notices, saving of preferences,
 * the choice of links that may be opened, the launch of an external opener and the clipboard.
 * Saving is checked by building a second PlayerPrefs on the same folder and reading the value back
 * through it. The link tests go from the bare check, to headless mode where the link is only
 * logged, to a shell script standing in as the opener that records what it was given.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/log/Log.h"

namespace twinspot {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Headless unless asked otherwise, so a test using these settings does not start xdg-open on
    // the machine. Tests that need a real launch fill in the settings themselves and name their
    // own opener.
    ApplicationSettings Settings(bool headless = true) const { return {"1.2.3", _folder.Path(), headless, "xdg-open"}; }

    test::TempFolder _folder;
};

TEST_F(ApplicationTest, QuitTellsListenersOnceThenSavesWhatTheyStored) {
    int quits = 0;
    {
        Application app(Settings());
        EXPECT_EQ(app.Version(), "1.2.3");
        EXPECT_EQ(app.PersistentDataPath(), _folder.Path());
        // The preference is set from inside the quit listener, so it can only be found on disk if
        // the save comes after the listeners have run.
        app.OnQuit().Add([&] {
                        ++quits;
                        app.Prefs().SetFloat("current_level_time", 12.5f);
                    })
            .Release();
        app.Quit();
        EXPECT_TRUE(app.IsQuitting());
        app.Quit();
    }
    EXPECT_EQ(quits, 1) << "a second Quit and the destructor do not repeat it";
    // 12.5 is exact in binary, so the float can be compared without a tolerance.
    EXPECT_EQ(PlayerPrefs(_folder.Path()).GetFloat("current_level_time"), 12.5f);
}

TEST_F(ApplicationTest, DestructionWithoutQuitStillSaves) {
    {
        // Quit is not called here; the save has to be done by the time the closing brace has
        // destroyed the application.
        Application app(Settings());
        app.Prefs().SetInt("adsBought", 1);
    }
    EXPECT_EQ(PlayerPrefs(_folder.Path()).GetInt("adsBought"), 1);
}

TEST_F(ApplicationTest, PauseSavesAndPauseResumeAreReportedOncePerChange) {
    Application app(Settings());
    int pauses = 0;
    int resumes = 0;
    app.OnPause().Add([&] { ++pauses; }).Release();
    app.OnResume().Add([&] { ++resumes; }).Release();

    app.Resume();
    EXPECT_EQ(resumes, 0) << "not paused";
    app.Prefs().SetInt("localisation", 1);
    app.Pause();
    app.Pause();
    EXPECT_TRUE(app.IsPaused());
    EXPECT_EQ(pauses, 1);
    // The application is still alive at this point, so the value cannot have come from a save in
    // its destructor.
    EXPECT_EQ(PlayerPrefs(_folder.Path()).GetInt("localisation"), 1) << "saved on pause";
    app.Resume();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_EQ(resumes, 1);
}

TEST_F(ApplicationTest, OnlyPlainWebAndMailLinksAreOpened) {
    const std::pair<std::string_view, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Help", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(Application::IsOpenableUrl(url), openable) << url;
    }
}

TEST_F(ApplicationTest, HeadlessOnlyLogsTheLink) {
    Application app(Settings(true));
    ScopedLogCapture log;
    // Headless mode reports success for a link it merely logs, but the link check still comes
    // first: the file link below returns false.
    EXPECT_TRUE(app.OpenUrl("https://example.com/rate"));
    EXPECT_TRUE(log.Contains("[Application] Open URL (headless, not opened): https://example.com/rate"));
    EXPECT_FALSE(app.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("Refused"));
}

TEST_F(ApplicationTest, TheOpenerReceivesTheLinkAsOneUninterpretedArgument) {
    const auto opener = _folder.Path() / "opener";
    // The script writes its argument count and its first argument, a line each, to its own path
    // plus ".args", which is the "opener.args" file read below.
    _folder.WriteFile("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    Application app({"1", _folder.Path(), false, opener.string()});

    // Quotes, semicolons, ${IFS} and $(id) would be split or expanded by a shell. A count of 1 and
    // the identical text show that none came between.
    const std::string url = "https://example.com/?q=';touch${IFS}pwned;'&x=$(id)";
    ASSERT_TRUE(app.OpenUrl(url));
    // The opener runs detached; wait for it to write what it received.
    const std::string expected = "1\n" + url + "\n";
    // Up to 500 waits of 10 ms, about five seconds. Comparing the whole text, not just the file's
    // existence, also waits out a half-written file.
    for (int i = 0; i < 500 && _folder.ReadFile("opener.args") != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(_folder.ReadFile("opener.args"), expected);
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "pwned"));
}

TEST_F(ApplicationTest, AMissingOpenerIsReported) {
    Application app({"1", _folder.Path(), false, (_folder.Path() / "no-such-program").string()});
    ScopedLogCapture log;
    // Although the opener runs detached, a failure to start it is known before OpenUrl returns.
    EXPECT_FALSE(app.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("No such file or directory")) << "the launch error reaches the log";
}

TEST_F(ApplicationTest, ClipboardWithoutAWindowKeepsTheTextInMemory) {
    Application app(Settings());
    EXPECT_EQ(app.ClipboardText(), "");
    app.SetClipboardText("player-42");
    EXPECT_EQ(app.ClipboardText(), "player-42");
}

} // namespace
} // namespace twinspot
