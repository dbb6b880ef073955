#include <gtest/gtest.h>

#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

// The guided first match from a first start: the five differences (taps that meet the closing bubble's
// veil close it instead), the win window, and the curtains back to the map.
constexpr const char* GUIDED_MATCH = "wait 4\n"
                                     "dump start.txt\n"
                                     "screenshot core.png\n"
                                     "tapdiff 0\ntapdiff 1\ntapdiff 2\n"
                                     "frames 20\n"
                                     "screenshot core-hints.png\n"
                                     "tapdiff 3\ntapdiff 4\n"
                                     "wait 12\n"
                                     "click WinTapArea\n"
                                     "wait 8\n";

// The profile lesson on the map, to the press of the play button.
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
                                       "click ProfileSaveButton\n"
                                       "wait 1\n"
                                       "screenshot profile-play.png\n"
                                       "click HudPlayButton\n"
                                       "wait 14\n"
                                       "screenshot aim-lesson.png\n"
                                       "dump aim.txt\n";

// The aim lesson of level 1: the rivals' bubble, then the aim button.
constexpr const char* AIM_LESSON = "click TutorialVeil\n"
                                   "frames 10\n"
                                   "screenshot aim-button.png\n"
                                   "click AimButton\n"
                                   "frames 10\n"
                                   "screenshot aim-used.png\n";

int StoredStage(const nlohmann::json& save) {
    return save["PlayerTutorial"]["State"].get<int>();
}

class TutorialRun : public MatchRun {
protected:
    TutorialRun() { freshStart = true; }
};

TEST_F(TutorialRun, NewPlayerGoesFromTheFirstStartThroughTheGuidedMatchAndTheProfileLesson) {
    struct Case {
        const char* language;
        const char* prefs;
        const char* rivalsBubble;
    };
    const Case cases[] = {
        {"English", nullptr, "These are your rivals"},
        {"Russian", R"({"ints":{"localisation":1}})", "Это ваши соперники"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::filesystem::remove_all(Data());
        std::filesystem::remove_all(Shots());
        if (c.prefs != nullptr) {
            std::filesystem::create_directories(Data());
            test::WriteText(Data() / "prefs.json", c.prefs);
        }
        const auto run = Play(std::string(GUIDED_MATCH) + PROFILE_LESSON + AIM_LESSON + "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;

        // The match came first: the loading scene is gone and the guided match's first hint is shown.
        const std::string start = test::ReadText(Shots() / "start.txt");
        EXPECT_EQ(start.find("\"name\":\"PlayButton\""), std::string::npos) << start;
        EXPECT_NE(start.find("TutorialArrow"), std::string::npos) << start;

        const auto save = SaveData();
        EXPECT_EQ(StoredStage(save), 3) << "the guided match, the profile and the aim lessons are done: " << save.dump();
        EXPECT_EQ(save["PlayerInfo"]["CurrentName"], "anna") << save.dump();
        EXPECT_EQ(save["PlayerInfo"]["Avatar"], 2) << save.dump();
        EXPECT_EQ(save["PlayerProgress"]["LastLevelId"], 1) << save.dump();
        // The first booster lesson holds level 1 with its bubble about the rivals.
        const std::string aim = test::ReadText(Shots() / "aim.txt");
        EXPECT_NE(aim.find(c.rivalsBubble), std::string::npos) << aim;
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

} // namespace
} // namespace twinspot
