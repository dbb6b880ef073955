// The episode map in whole runs of the game: a returning player wins the frontier level from the map, sees
// the frontier move on when he is back, quits, and the next start opens the map at the new frontier.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MatchRun.h"

namespace twinspot {
namespace {

// Every difference of a one-picture, five-difference level, then the win window's tap and the way back.
constexpr const char* WIN_AND_RETURN = "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                       "wait 12\n"
                                       "click WinTapArea\n"
                                       "wait 10\n";
// Every run on the same day, so that the day's reward shows in the first one only.
std::string On(const char* time) { return std::string("--clock 2026-06-01T") + time + "Z"; }

bool Logged(const test::ProcessResult& run, const std::string& line) {
    return run.output.find(line) != std::string::npos;
}

// The active nodes of a scene survey by name (the last one of a name wins; marker names are unique).
std::map<std::string, nlohmann::json> Survey(const std::filesystem::path& file) {
    std::map<std::string, nlohmann::json> nodes;
    std::istringstream lines(test::ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        const auto node = nlohmann::json::parse(line);
        nodes[node.at("name").get<std::string>()] = node;
    }
    return nodes;
}

float CentreX(const nlohmann::json& node) {
    return node.at("rect")[0].get<float>() + node.at("rect")[2].get<float>() * 0.5f;
}

// What the map shows of its frontier: that marker alone takes a tap, on the screen, with the avatar on it.
void ExpectFrontierShown(const std::map<std::string, nlohmann::json>& nodes, int shown) {
    const std::string frontier = "Level" + std::to_string(shown);
    const std::string before = "Level" + std::to_string(shown - 1);
    ASSERT_TRUE(nodes.count(frontier)) << frontier << " is not on the screen";
    ASSERT_TRUE(nodes.count("Avatar"));
    EXPECT_TRUE(nodes.at(frontier).at("interactable").get<bool>()) << frontier;
    EXPECT_EQ(nodes.at(frontier).at("text"), std::to_string(shown));
    if (nodes.count(before)) {
        EXPECT_FALSE(nodes.at(before).at("interactable").get<bool>()) << before << " is completed";
    }
    const float x = CentreX(nodes.at(frontier));
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 540.0f);
    EXPECT_NEAR(CentreX(nodes.at("Avatar")), x, 2.0f) << "the avatar stands on the frontier";
}

TEST_F(MatchRun, AReturningPlayerSeesTheFrontierMoveOnAndTheNextStartOpensThere) {
    // A first session: the first level won from the map.
    auto run = Play(START_LEVEL + WIN_AND_RETURN + "quit\n", On("12:00:00"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 1) << run.output;

    // The returning player: the map opens on level 2; Play starts it; the win moves the frontier on to
    // level 3 on the map he comes back to.
    run = Play("wait 1.5\n"
               "click PlayButton\n"
               "frames 10\n"
               "screenshot returning.png\n"
               "click HudPlayButton\n" +
                   std::string(WIN_AND_RETURN) +
                   "screenshot back.png\n"
                   "dump back.jsonl\n"
                   "quit\n",
               On("12:05:00"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Logged(run, "[MapView] frontier level 2 of ")) << run.output;
    EXPECT_TRUE(Logged(run, "[MapView] frontier moved on to level 3")) << run.output;
    EXPECT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 2);
    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["level_number"], 2) << "Play started the frontier";
    ExpectFrontierShown(Survey(Shots() / "back.jsonl"), 3);

    // The next start: the map opens at the new frontier.
    run = Play("wait 1.5\n"
               "click PlayButton\n"
               "frames 2\n"
               "screenshot next-start.png\n"
               "dump next-start.jsonl\n"
               "quit\n",
               On("12:10:00"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Logged(run, "[MapView] frontier level 3 of ")) << run.output;
    EXPECT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 2);
    ExpectFrontierShown(Survey(Shots() / "next-start.jsonl"), 3);
}

// The map scrolls by the wheel and by a drag with its glide: the markers move across the screen.
TEST_F(MatchRun, TheMapScrollsByTheWheelAndByADrag) {
    const auto run = Play(FIRST_MAP +
                          "dump start.jsonl\n"
                          "move 270 400\n"
                          "wheel 2\n"
                          "frames 20\n"
                          "dump wheeled.jsonl\n"
                          "press 400 400\n"
                          "move 350 400\n"
                          "move 300 400\n"
                          "move 250 400\n"
                          "release 250 400\n"
                          "dump released.jsonl\n"
                          "frames 10\n"
                          "dump glided.jsonl\n"
                          "screenshot scrolled.png\n"
                          "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto x = [this](const char* file) {
        const auto nodes = Survey(Shots() / file);
        return nodes.count("Level4") ? CentreX(nodes.at("Level4")) : -1.0e6f;
    };
    const float start = x("start.jsonl");
    ASSERT_GT(start, 0.0f) << "the fourth marker is on the first screen";
    const float wheeled = x("wheeled.jsonl");
    EXPECT_LT(wheeled, start - 100.0f) << "two notches away from the user scroll on towards the later levels";
    const float released = x("released.jsonl");
    // The finger's 150 pixels, and the first frame of the glide that the release starts (at most the last
    // move's 50 pixels).
    EXPECT_LT(released, wheeled - 145.0f) << "the drag keeps the map under the finger";
    EXPECT_GT(released, wheeled - 205.0f);
    EXPECT_LT(x("glided.jsonl"), released - 5.0f) << "and the map glides on after the release";
}

} // namespace
} // namespace twinspot
