// The desktop's keys in whole runs of the game: Esc and Enter through the windows on the map and in a
// match, and the booster keys, pressing only what a pointer could press.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "MatchRun.h"

namespace twinspot {
namespace {

// The first level won from the map and the way back: a returning player on the map.
const std::string TO_THE_MAP = FIRST_MAP + "click HudPlayButton\n"
                                           "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                           "wait 12\nclick WinTapArea\nwait 10\n";

// The width of the named node in a dump, or -1 when the dump does not show it.
int Width(const std::filesystem::path& dump, const std::string& name) {
    std::istringstream lines(test::ReadText(dump));
    for (std::string line; std::getline(lines, line);) {
        const auto node = nlohmann::json::parse(line);
        if (node.at("name") == name) {
            return node.at("rect")[2].get<int>();
        }
    }
    return -1;
}

float Resource(const nlohmann::json& save, const std::string& type) {
    for (const auto& entry : save.at("PlayerResources").at("_resourcesList")) {
        if (entry.at("Type") == type) {
            return entry.at("Value").get<float>();
        }
    }
    return -1.0f;
}

TEST_F(MatchRun, EscAndEnterWorkTheWindowsAndTheBoosterKeyPressesTheAim) {
    const auto run = Play(TO_THE_MAP +
                              // On the map: Esc opens the quit confirmation, Esc again closes it.
                              "key escape\nwait 1\ndump quit.jsonl\nscreenshot quit.png\n"
                              "key escape\nwait 1\ndump stayed.jsonl\n"
                              // The second level: the aim by its key, then the exit confirmation by Esc,
                              // closed by Enter (its safe button, keep playing).
                              "click HudPlayButton\nwait 8\nkey 1\nwait 2\n"
                              "key escape\nwait 1\ndump exit.jsonl\nscreenshot exit.png\n"
                              "key enter\nwait 1\ndump kept.jsonl\n"
                              "key 2\nkey 3\nwait 1\n"
                              "quit\n",
                          "--region US --clock 2026-06-01T12:00:00Z");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(Width(Shots() / "quit.jsonl", "QuitConfirmButton"), 0) << "Esc on the map opens the quit confirmation";
    EXPECT_EQ(Width(Shots() / "stayed.jsonl", "QuitConfirmButton"), -1) << "a second Esc closes it";
    EXPECT_GT(Width(Shots() / "exit.jsonl", "LeaveButton"), 0) << "Esc in a match opens the exit confirmation";
    EXPECT_EQ(Width(Shots() / "kept.jsonl", "LeaveButton"), 0) << "Enter keeps playing: the window closed";
    const auto save = SaveData();
    EXPECT_EQ(Resource(save, "Aim"), 2.0f) << "the 1 key used one aim";
    // The second level offers only the aim: the keys of the boosters it hides press nothing.
    EXPECT_EQ(Resource(save, "Compass"), 3.0f);
    EXPECT_EQ(Resource(save, "Zoom"), 3.0f);
}

TEST_F(MatchRun, EnterOnTheQuitConfirmationQuitsAndSaves) {
    const auto run = Play(TO_THE_MAP + "key escape\nwait 1\nkey enter\nwait 1\ndump after.jsonl\nquit\n",
                          "--region US --clock 2026-06-01T12:00:00Z");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(Shots() / "after.jsonl")) << "the run went on after quitting";
    EXPECT_EQ(SaveData().at("PlayerProgress").at("LastLevelId"), 1) << "the won first level is in the save";
}

} // namespace
} // namespace twinspot
