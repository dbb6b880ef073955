#include <gtest/gtest.h>

#include <string>

#include "FinishedTutorial.h"

#include "MatchRun.h"

namespace twinspot {
namespace {

// The guided first match from a first start (the hints' order is the one of seed 3): the three hinted
// differences, the closing bubble about the counters closed by a tap on the veil, the other two
// differences, the win window, and the curtains back to the map.
constexpr const char* GUIDED_MATCH = "wait 4\n"
                                     "dump start.txt\n"
                                     "screenshot core.png\n"
                                     "tapdiff 0\ntapdiff 4\ntapdiff 3\n"
                                     "frames 20\n"
                                     "screenshot core-dialog.png\n"
                                     "dump core-dialog.txt\n"
                                     "click TutorialVeil\n"
                                     "tapdiff 1\ntapdiff 2\n"
                                     "wait 12\n"
                                     "click WinTapArea\n"
                                     "wait 8\n";

// The profile lesson on the map, to the press of the play button; the window cannot be closed meanwhile.
constexpr const char* PROFILE_LESSON = "screenshot profile-intro.png\n"
                                       "click TutorialMetaVeil\n"
                                       "wait 2\n"
                                       "screenshot profile-name.png\n"
                                       "click ProfileNameField\n"
                                       "key backspace\nkey backspace\nkey backspace\nkey backspace\n"
                                       "key backspace\nkey backspace\nkey backspace\nkey backspace\n"
                                       "key backspace\nkey backspace\nkey backspace\nkey backspace\n"
                                       "key a\nkey n\nkey n\nkey a\nkey return\n"
                                       "frames 10\n"
                                       "screenshot profile-avatar.png\n"
                                       "click TutorialMetaVeil\n"
                                       "frames 10\n"
                                       "click ProfileAvatar2\n"
                                       "frames 10\n"
                                       "screenshot profile-apply.png\n"
                                       // Lifted whole, the window's close button takes the press and
                                       // refuses: the save button below is still there to press.
                                       "click ProfileClose\n"
                                       "frames 30\n"
                                       "click ProfileSaveButton\n"
                                       "wait 1\n"
                                       "screenshot profile-play.png\n"
                                       "click HudPlayButton\n"
                                       "wait 14\n"
                                       "screenshot aim-lesson.png\n"
                                       "dump aim.txt\n";

// The rest of the route: the aim lesson and level 1, the day's reward, the next-level lesson, level 2 with
// its compass lesson, level 3 with its zoom lesson, and the tournament lesson back on the map. A level is
// won by tapping every difference of every picture (taps past a picture's differences are skipped).
std::string TapEverything(int pictures) {
    std::string taps;
    for (int p = 0; p < pictures; ++p) {
        for (int k = 0; k < 7; ++k) {
            taps += "tapdiff " + std::to_string(k) + "\n";
        }
    }
    return taps;
}

std::string LaterLessons() {
    return "click TutorialVeil\n"
           "frames 10\n"
           "screenshot aim-button.png\n"
           "click AimButton\n"
           "frames 10\n" +
           TapEverything(2) +
           "wait 12\n"
           "click WinTapArea\n"
           "wait 8\n"
           "click DailyRewardTapArea\n"
           "wait 6\n"
           "screenshot next-level.png\n"
           "dump next-level.txt\n"
           "click HudPlayButton\n"
           "wait 14\n"
           "screenshot compass.png\n"
           "click CompassButton\n"
           "frames 10\n" +
           TapEverything(3) +
           "wait 12\n"
           "click WinTapArea\n"
           "wait 8\n"
           "click HudPlayButton\n"
           "wait 14\n"
           "screenshot zoom.png\n"
           "click ZoomButton\n"
           "frames 10\n" +
           TapEverything(3) +
           "wait 25\n"
           "click WinTapArea\n"
           "wait 8\n"
           "screenshot tournament-lesson.png\n"
           "dump tournament-lesson.txt\n"
           "click HudTournamentButton\n"
           "wait 2\n"
           "screenshot tournament.png\n";
}

int StoredStage(const nlohmann::json& save) {
    return save["PlayerTutorial"]["State"].get<int>();
}

class TutorialRun : public MatchRun {
protected:
    TutorialRun() { freshStart = true; }
};

// A first start in each language: straight into the guided match, then the map's profile lesson, whose
// name and avatar are saved, and the rivals' bubble of the aim lesson in level 1.
TEST_F(TutorialRun, NewPlayerGoesFromTheFirstStartThroughTheGuidedMatchAndTheProfileLesson) {
    struct Case {
        const char* language;
        const char* prefs;
        const char* countersBubble;
        const char* rivalsBubble;
    };
    const Case cases[] = {
        {"English", nullptr, "The counters at the top", "These are your rivals"},
        {"Russian", R"({"ints":{"localisation":1}})", "Счётчики вверху", "Это ваши соперники"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::filesystem::remove_all(Data());
        std::filesystem::remove_all(Shots());
        if (c.prefs != nullptr) {
            std::filesystem::create_directories(Data());
            test::WriteText(Data() / "prefs.json", c.prefs);
        }
        const auto run = Play(std::string(GUIDED_MATCH) + PROFILE_LESSON + "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;

        // The match came first: the loading scene is gone and the guided match's first hint is shown.
        const std::string start = test::ReadText(Shots() / "start.txt");
        EXPECT_EQ(start.find("\"name\":\"PlayButton\""), std::string::npos) << start;
        EXPECT_NE(start.find("TutorialArrow"), std::string::npos) << start;

        const std::string counters = test::ReadText(Shots() / "core-dialog.txt");
        EXPECT_NE(counters.find(c.countersBubble), std::string::npos) << counters;

        const auto save = SaveData();
        EXPECT_EQ(StoredStage(save), 2) << "the guided match and the profile lesson are done: " << save.dump();
        EXPECT_EQ(save["PlayerInfo"]["CurrentName"], "anna") << save.dump();
        EXPECT_EQ(save["PlayerInfo"]["Avatar"], 2) << save.dump();
        EXPECT_EQ(save["PlayerProgress"]["LastLevelId"], 1) << save.dump();
        const std::string aim = test::ReadText(Shots() / "aim.txt");
        EXPECT_NE(aim.find(c.rivalsBubble), std::string::npos) << aim;
    }
}

// Every stage in one run, from the first start to the finished tutorial on the map.
TEST_F(TutorialRun, EveryStageFromTheFirstStartToTheTournament) {
    const auto run = Play(std::string(GUIDED_MATCH) + PROFILE_LESSON + LaterLessons() + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string nextLevel = test::ReadText(Shots() / "next-level.txt");
    EXPECT_NE(nextLevel.find("The next level is waiting"), std::string::npos) << nextLevel;
    const std::string tournament = test::ReadText(Shots() / "tournament-lesson.txt");
    EXPECT_NE(tournament.find("The tournament is open!"), std::string::npos) << tournament;
    const auto save = SaveData();
    EXPECT_EQ(StoredStage(save), 7) << save.dump();
    EXPECT_EQ(save["PlayerProgress"]["LastLevelId"], 4) << save.dump();
    // One use of each booster, taught by its lesson.
    for (const auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == "Aim" || resource["Type"] == "Compass" || resource["Type"] == "Zoom") {
            EXPECT_EQ(resource["Value"], 2.0) << resource.dump();
        }
    }
}

TEST_F(TutorialRun, TutorialInterruptedInTheProfileLessonResumesThere) {
    const auto first = Play(std::string(GUIDED_MATCH) + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(StoredStage(SaveData()), 1) << "the guided match was won; the profile lesson was left open";

    // A returning player: the loading screen's play button, then the lesson again on the map.
    const auto second = Play("wait 1.5\n"
                             "click PlayButton\n"
                             "wait 2\n"
                             "dump resumed.txt\n"
                             "screenshot resumed.png\n" +
                             std::string(PROFILE_LESSON) + "quit\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string resumed = test::ReadText(Shots() / "resumed.txt");
    EXPECT_NE(resumed.find("Welcome! First, let's choose the name"), std::string::npos) << resumed;
    const auto save = SaveData();
    EXPECT_EQ(StoredStage(save), 2) << save.dump();
    EXPECT_EQ(save["PlayerInfo"]["CurrentName"], "anna") << save.dump();
}

// The guided match cannot end in a block: four bursts of misses each cost a penalty, none blocks play, and
// the match is won afterwards.
TEST_F(TutorialRun, MissesInTheGuidedMatchPenaliseButNeverBlock) {
    std::string script = "wait 4\n";
    for (int burst = 1; burst <= 4; ++burst) {
        script += "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\n";
        script += "dump burst" + std::to_string(burst) + ".txt\n";
        script += "wait 7\n";
    }
    script += "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
              "wait 12\n"
              "click WinTapArea\n"
              "wait 8\n"
              "quit\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int burst = 1; burst <= 4; ++burst) {
        SCOPED_TRACE(burst);
        const std::string dump = test::ReadText(Shots() / ("burst" + std::to_string(burst) + ".txt"));
        EXPECT_NE(dump.find("\"name\":\"MissClicksPanel\""), std::string::npos) << "the burst was punished";
        EXPECT_EQ(dump.find("\"name\":\"NoTriesPanel\""), std::string::npos) << "and did not block";
    }
    EXPECT_EQ(StoredStage(SaveData()), 1) << "the guided match was won";
}

// The tournament lesson waits for the first level past 3: a returning player whose record stands at that
// stage sees it on the map only from then on.
TEST_F(TutorialRun, TournamentLessonComesOnlyAfterTheThirdLevel) {
    struct Case {
        int lastLevel;
        bool shown;
    };
    const std::string printed = test::RunCommand(std::string(TWINSPOT_BINARY) + " --version").output;
    const std::string version = printed.substr(printed.find(' ') + 1, printed.find_first_of("\r\n") - printed.find(' ') - 1);
    ASSERT_FALSE(version.empty()) << printed;
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.lastLevel);
        std::filesystem::remove_all(Data());
        std::filesystem::remove_all(Shots());
        std::filesystem::create_directories(Data());
        // A record of this version (one of another version counts as finished).
        std::string save = test::FINISHED_TUTORIAL_SAVE;
        save.replace(save.find("\"State\":7"), 9, "\"State\":6");
        save.replace(1, 0, "\"Version\":\"" + version + "\",");
        save.replace(save.find("\"LastLevelId\":-1"), 16, "\"LastLevelId\":" + std::to_string(c.lastLevel));
        test::WriteText(Data() / "save.data", save);
        const auto run = Play("wait 1.5\n"
                              "click PlayButton\n"
                              "wait 2\n"
                              "click DailyRewardTapArea\n"
                              "wait 4\n"
                              "dump map.txt\n"
                              "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string map = test::ReadText(Shots() / "map.txt");
        EXPECT_EQ(map.find("The tournament is open!") != std::string::npos, c.shown) << map;
        EXPECT_EQ(StoredStage(SaveData()), 6) << "the lesson waits for the tournament button";
    }
}

} // namespace
} // namespace twinspot
