// The end of a lost match as the player sees it, read from the scene dumps of the real game in English
// and Russian, in a portrait and a landscape window: the differences the player missed are marked on both images before the fail window
// comes, and the fail window's header says whether a rival was faster or the player left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpReader.h"
#include "MatchRun.h"

namespace twinspot {
namespace {

struct Language {
    const char* name;
    const char* window;
    int index; // the game's localisation preference
    const char* outpaced;
    const char* left;
    const char* differences; // the count line of a five-difference picture
};

const Language LANGUAGES[] = {
    {"English", "540x960", 0, "A rival was faster", "You left the match", "Differences to find: 5"},
    {"Russian", "540x960", 1, "Соперник оказался быстрее", "Вы покинули матч", "Найдите отличия: 5"},
    {"EnglishLandscape", "960x540", 0, "A rival was faster", "You left the match", "Differences to find: 5"},
    {"RussianLandscape", "960x540", 1, "Соперник оказался быстрее", "Вы покинули матч", "Найдите отличия: 5"},
};

class MatchEndRun : public MatchRun, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Data());
        test::WriteText(Data() / "prefs.json",
                        "{\"ints\":{\"localisation\":" + std::to_string(GetParam().index) + "}}");
    }

    using Dump = std::map<std::string, nlohmann::json>;

    Dump Read(const std::string& name) const { return test::ReadDump(Shots() / name); }

    // The paths of the missed-difference markers on the match screen's images.
    static std::vector<std::string> MissedMarkers(const Dump& dump) {
        std::vector<std::string> paths;
        for (const auto& [path, node] : dump) {
            if (node.at("name").get<std::string>().rfind("Missed_", 0) == 0 &&
                path.find("GameplayScreen/PictureArea/") != std::string::npos) {
                paths.push_back(path);
            }
        }
        return paths;
    }

    static std::string TextAt(const Dump& dump, const std::string& suffix) {
        for (const auto& [path, node] : dump) {
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return node.value("text", "");
            }
        }
        return "<no node " + suffix + ">";
    }

    static bool Has(const Dump& dump, const std::string& suffix) { return TextAt(dump, suffix).rfind("<no node", 0) != 0; }
};

// The second level (one picture, five differences; the tutorial's first level has no exit button) is
// left after one find: the four others are marked on both images, then the window says the player left.
TEST_P(MatchEndRun, ALeftMatchShowsTheMissedDifferencesThenTheLeaveMessage) {
    const Language& language = GetParam();
    const auto run = Play("wait 1\n"
                          "tapdiff 0\n"
                          "dump playing.jsonl\n"
                          "click SettingsButton\n"
                          "frames 30\n"
                          "click ExitButton\n"
                          "frames 30\n"
                          "click LeaveButton\n"
                          "frames 40\n"
                          "dump reveal.jsonl\n"
                          "screenshot reveal.png\n"
                          "wait 3\n"
                          "dump left.jsonl\n"
                          "screenshot left.png\n"
                          "click FailTapArea\n"
                          "wait 4\n"
                          "quit\n",
                          std::string("--level 2 --window ") + language.window);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Dump playing = Read("playing.jsonl");
    EXPECT_EQ(TextAt(playing, "GameplayScreen/DifferencesCount"), language.differences);
    EXPECT_TRUE(MissedMarkers(playing).empty());

    const Dump reveal = Read("reveal.jsonl");
    const auto markers = MissedMarkers(reveal);
    EXPECT_EQ(markers.size(), 8u) << "four missed differences on each of the two images";
    for (const auto& path : markers) {
        EXPECT_EQ(path.find("Missed_0"), std::string::npos) << "the found difference is no miss: " << path;
    }
    EXPECT_FALSE(Has(reveal, "FailWindow/View/Panel/Header")) << "the fail window waits for the reveal";

    const Dump left = Read("left.jsonl");
    EXPECT_EQ(TextAt(left, "FailWindow/View/Panel/Header"), language.left);
    EXPECT_EQ(Events("level_finish").at(0)["result"], "leave");
}

// Nobody taps the third level: the bots clear it, every difference is marked, and a rival was faster.
TEST_P(MatchEndRun, AMatchLostToTheBotsMarksEveryDifferenceAndSaysARivalWasFaster) {
    const Language& language = GetParam();
    const auto run = Play("wait 90\n"
                          "dump fail.jsonl\n"
                          "screenshot fail.png\n"
                          "click FailTapArea\n"
                          "wait 4\n"
                          "dump map.jsonl\n"
                          "quit\n",
                          std::string("--level 3 --window ") + language.window);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Dump fail = Read("fail.jsonl");
    EXPECT_EQ(TextAt(fail, "FailWindow/View/Panel/Header"), language.outpaced);
    const auto markers = MissedMarkers(fail);
    EXPECT_FALSE(markers.empty());
    EXPECT_EQ(markers.size() % 2, 0u) << "each missed difference is marked on both images";
    EXPECT_EQ(Events("finish_picture").back()["reason"], "bot");
    EXPECT_TRUE(MissedMarkers(Read("map.jsonl")).empty()) << "the markers go with the match";
}

INSTANTIATE_TEST_SUITE_P(Languages, MatchEndRun, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace twinspot
