// The game as a process among others: termination signals save and quit, a second game on the same data
// folder is refused, and what a killed run left half-written is cleared at the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "MatchRun.h"
#include "Process.h"
#include "XServer.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// Reaches a running level, announces it with a screenshot and then plays on for ten minutes: the test
// acts once the announcement is there and never waits for the script's end.
const std::string UNTIL_TOLD = std::string(START_LEVEL) + "wait 1\nscreenshot ready.png\nwait 600\nquit\n";

class ProcessLifeTest : public MatchRun {
protected:
    std::filesystem::path Script(const std::string& text) {
        const auto path = folder.Path() / "life.txt";
        test::WriteText(path, text);
        return path;
    }
    bool Ready() const { return std::filesystem::exists(Shots() / "ready.png"); }
    std::vector<std::string> Headless() {
        test::PrepareFinishedTutorial(Data());
        return {TWINSPOT_BINARY, "--headless", "--seed", "3", "--data-dir", Data().string(), "--script",
                Script(UNTIL_TOLD).string(), "--screenshot-dir", Shots().string()};
    }
    std::filesystem::path Log() const { return folder.Path() / "life.log"; }

    // What a signalled run must leave: the level it started in the record, its preferences on disk, no
    // temporary file, and its word in the log.
    void ExpectSavedAndQuit(const char* signalName) {
        const auto save = SaveData();
        EXPECT_EQ(save["PlayerProgress"]["CurrentAttempt"], 1) << "the started level is saved";
        const auto prefs = nlohmann::json::parse(test::ReadText(Data() / "prefs.json"));
        EXPECT_TRUE(prefs["ints"].contains("current_level")) << "the level's preference is saved: " << prefs.dump();
        for (const auto& entry : std::filesystem::directory_iterator(Data())) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
        }
        EXPECT_NE(test::ReadText(Log()).find(std::string("Quitting on ") + signalName + "; the game is saved"),
                  std::string::npos)
            << test::ReadText(Log());
    }
};

TEST_F(ProcessLifeTest, TerminationSignalsSaveAndQuitAHeadlessScriptedRun) {
    for (const auto& [signal, name] : {std::pair{SIGHUP, "SIGHUP"}, std::pair{SIGTERM, "SIGTERM"},
                                       std::pair{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(Data());
        std::filesystem::remove_all(Shots());
        test::Game game(Headless(), Log());
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(test::WaitFor([&] { return Ready(); }, 120s)) << test::ReadText(Log());
        game.Signal(signal);
        const auto code = game.WaitFor(60s);
        ASSERT_TRUE(code.has_value()) << "the run did not end";
        EXPECT_EQ(*code, 0) << test::ReadText(Log());
        ExpectSavedAndQuit(name);
    }
}

TEST_F(ProcessLifeTest, SigtermSavesAndQuitsAScriptedRunInAWindow) {
    if (!test::OnPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window cannot be tested here";
    }
    test::XServer x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    auto argv = Headless();
    argv.erase(argv.begin() + 1);
    // The X11 and GL driver libraries keep allocations until exit: the leak checker is off for this run.
    test::Game game({"env", "DISPLAY=" + x.Display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"}, argv,
                    Log());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(test::WaitFor([&] { return Ready(); }, 120s)) << test::ReadText(Log());
    game.Signal(SIGTERM);
    const auto code = game.WaitFor(60s);
    ASSERT_TRUE(code.has_value()) << "the window run ignored SIGTERM";
    EXPECT_EQ(*code, 0) << test::ReadText(Log());
    ExpectSavedAndQuit("SIGTERM");
}

TEST_F(ProcessLifeTest, ASecondGameOnTheSameDataFolderIsRefusedAndChangesNothing) {
    test::Game first(Headless(), Log());
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(test::WaitFor([&] { return Ready(); }, 120s)) << test::ReadText(Log());

    const auto second = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless --data-dir " +
                                         test::Quote(Data().string()) + " --frames 5");
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("the game is already running with the data folder " + Data().string()),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Fetching data"), std::string::npos) << "the refused game starts nothing";

    first.Signal(SIGTERM);
    ASSERT_EQ(first.WaitFor(60s), std::optional<int>(0)) << test::ReadText(Log());
    // The lock goes with its holder, however that ends.
    const auto third = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless --data-dir " +
                                        test::Quote(Data().string()) + " --frames 5");
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

TEST_F(ProcessLifeTest, TemporariesLeftByAKilledRunGoAtTheNextStart) {
    std::filesystem::create_directories(Data());
    test::WriteText(Data() / ".save.data.tmp.Qx81ab", "{\"half");
    test::WriteText(Data() / ".prefs.json.tmp.0P2zzz", "{");
    test::WriteText(Data() / "notes.tmp.txt", "kept");
    const auto run = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless --data-dir " +
                                      test::Quote(Data().string()) + " --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(Data() / ".save.data.tmp.Qx81ab"));
    EXPECT_FALSE(std::filesystem::exists(Data() / ".prefs.json.tmp.0P2zzz"));
    EXPECT_TRUE(std::filesystem::exists(Data() / "notes.tmp.txt")) << "only the game's own temporaries go";
    EXPECT_NE(run.output.find("removed 2 unfinished temporary file(s) of an earlier run"), std::string::npos)
        << run.output;
}

} // namespace
} // namespace twinspot
