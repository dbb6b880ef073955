// Whole matches played by the real game, headless, from scripts: the first level won by tapping every
// difference, a level lost to the bots, and a level given up through the exit window. Each run leaves its
// screenshots in the test's folder; the checks read "save.data" and "analytics.jsonl" afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MatchRun.h"

namespace twinspot {
namespace {

TEST_F(MatchRun, TappingEveryDifferenceWinsTheFirstLevelAndMovesTheFrontier) {
    const auto run = Play(std::string(START_LEVEL) +
                          "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                          "wait 12\n"
                          "screenshot win.png\n"
                          "click WinTapArea\n"
                          "wait 4\n"
                          "screenshot after-win.png\n"
                          "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("skipped"), std::string::npos) << "every tap found a playing picture\n"
                                                             << run.output;

    const auto save = SaveData();
    EXPECT_EQ(save["PlayerProgress"]["LastLevelId"], 1) << save.dump();
    const double coins = SavedCoins(save);
    EXPECT_GT(coins, 300.0) << "the win window paid coins through its flights: " << save.dump();

    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level_number"], 1);
    EXPECT_EQ(starts[0]["level_name"], "0001_name");
    const auto found = Events("diff_found");
    ASSERT_EQ(found.size(), 5u);
    std::vector<int> orders;
    for (const auto& event : found) {
        orders.push_back(event["order"].get<int>());
    }
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(Events("start_picture").empty()) << "a one-picture level has no later picture";
    const auto finishedPictures = Events("finish_picture");
    ASSERT_EQ(finishedPictures.size(), 1u);
    EXPECT_EQ(finishedPictures[0]["result"], "win");
    const auto finishes = Events("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["result"], "win");
    EXPECT_EQ(finishes[0]["level"], 1);
    EXPECT_FLOAT_EQ(finishes[0]["progress"].get<float>(), 1.0f);
}

TEST_F(MatchRun, APlayerWhoDoesNotTapLosesToTheBotsAndKeepsTheFrontier) {
    // The third level is the first one raced against two bots.
    const auto run = Play("wait 90\n"
                          "screenshot fail.png\n"
                          "click FailTapArea\n"
                          "wait 4\n"
                          "screenshot after-fail.png\n"
                          "quit\n",
                          "--level 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LE(SaveData()["PlayerProgress"]["LastLevelId"].get<int>(), 0) << "a lost level does not move the frontier";
    const auto finishes = Events("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["result"], "lose");
    EXPECT_EQ(finishes[0]["level"], 3);
    const auto pictures = Events("finish_picture");
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.back()["reason"], "bot");
}

// The first level is the tutorial's, whose exit button is off: the second level is left.
TEST_F(MatchRun, LeavingThroughTheExitWindowGivesTheLevelUp) {
    const auto run = Play("wait 1\n"
                          "tapdiff 0\n"
                          "click SettingsButton\n"
                          "frames 30\n"
                          "click ExitButton\n"
                          "frames 30\n"
                          "screenshot exit-window.png\n"
                          "click LeaveButton\n"
                          "wait 8\n"
                          "screenshot fail-after-exit.png\n"
                          "click FailTapArea\n"
                          "wait 4\n"
                          "screenshot after-exit.png\n"
                          "quit\n",
                          "--level 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LE(SaveData()["PlayerProgress"]["LastLevelId"].get<int>(), 0) << "a level given up does not move the frontier";
    const auto finishes = Events("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["result"], "leave");
    const auto pictures = Events("finish_picture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]["reason"], "exit");
}

// Every picture image gone from the content folder (a damaged install): the missing images are named,
// no match is played on empty pictures, the connection-error view says that the level cannot be played,
// and its Reload takes the player back through the start-up.
TEST_F(MatchRun, PicturesWhoseImagesAreMissingAreNamedAndTheLevelIsNotPlayedEmpty) {
    const auto content = folder.Path() / "content";
    std::filesystem::copy(TWINSPOT_TEST_CONTENT, content, std::filesystem::copy_options::recursive);
    int removed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Pictures" / "Images")) {
        if (entry.path().extension() == ".jpg") {
            removed += std::filesystem::remove(entry.path()) ? 1 : 0;
        }
    }
    ASSERT_GT(removed, 0);
    const auto run = Play("wait 10\n"
                          "screenshot no-pictures.png\n"
                          "click ConnectionReloadButton\n"
                          "wait 3\n"
                          "quit\n",
                          "--level 3 --content " + test::Quote(content.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cannot load 'Pictures/Images/"), std::string::npos) << "the missing images are named";
    EXPECT_NE(run.output.find("the level cannot be played"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[ConnectionHandler] connection error shown"), std::string::npos) << run.output;
    EXPECT_TRUE(Events("diff_found").empty());
    for (const auto& finish : Events("level_finish")) {
        // The reloaded start-up reports the match it found unfinished, as after any interrupted run.
        EXPECT_EQ(finish["result"], "game_closed") << "no match was played on empty pictures";
    }
    const auto reloaded = run.output.find("[ConnectionHandler] reload: the start-up runs again");
    ASSERT_NE(reloaded, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[PicturesDatabase] Loaded", reloaded), std::string::npos) << run.output;
}

} // namespace
} // namespace twinspot
