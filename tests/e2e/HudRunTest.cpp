// The map's heads-up view in the real game, headless: every control it shows changes the screen when tapped,
// and a play without the energy for it opens the not-enough-energy window, whose purchase starts the level
// after all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MatchRun.h"

namespace twinspot {
namespace {

// The live node tree a `dump` wrote: one JSON object per active node.
std::vector<nlohmann::json> ReadDump(const std::filesystem::path& file) {
    std::vector<nlohmann::json> nodes;
    std::istringstream lines(test::ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            nodes.push_back(nlohmann::json::parse(line));
        }
    }
    return nodes;
}

// What is on the screen, without the texts (the countdowns change them every second by themselves).
std::set<std::string> ActivePaths(const std::vector<nlohmann::json>& nodes) {
    std::set<std::string> paths;
    for (const auto& node : nodes) {
        paths.insert(node["path"].get<std::string>() + (node["interactable"].get<bool>() ? " *" : ""));
    }
    return paths;
}

// A first start, the day's reward collected: the map with nothing over it.
const std::string ON_THE_MAP = FIRST_MAP;

// Every control of the heads-up view that can be tapped on the map, each tapped in a fresh run, changes
// what is on the screen: a window opens, the energy flies off to a match, ... A control whose window does
// not exist is hidden, so it is not in the list at all.
TEST_F(MatchRun, EveryVisibleControlOfTheHeadsUpViewChangesTheScreen) {
    ASSERT_EQ(Play(ON_THE_MAP + "dump " + (folder.Path() / "map.jsonl").string() + "\nquit\n").exitCode, 0);
    std::vector<std::string> controls;
    for (const auto& node : ReadDump(folder.Path() / "map.jsonl")) {
        if (node["interactable"].get<bool>() && node["path"].get<std::string>().starts_with("MapCanvas/Hud/")) {
            controls.push_back(node["name"].get<std::string>());
        }
    }
    ASSERT_NE(std::find(controls.begin(), controls.end(), "HudPlayButton"), controls.end());

    for (const std::string& control : controls) {
        std::filesystem::remove_all(Data());
        const auto before = folder.Path() / (control + "-before.jsonl");
        const auto after = folder.Path() / (control + "-after.jsonl");
        const auto run = Play(ON_THE_MAP + "dump " + before.string() + "\nclick " + control +
                              "\nframes 20\ndump " + after.string() + "\nscreenshot " + control + ".png\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << control << "\n"
                                   << run.output;
        EXPECT_NE(ActivePaths(ReadDump(before)), ActivePaths(ReadDump(after))) << control << " changed nothing";
    }
}

// A returning player whose energy is gone: the first run makes the record, which is then emptied of energy.
TEST_F(MatchRun, AnEnergyEmptyPlayOpensTheEnergyWindowAndItsPurchaseStartsTheLevel) {
    const std::string day = "--clock 2026-06-01T12:00:00Z";
    ASSERT_EQ(Play(FIRST_MAP + "quit\n", day).exitCode, 0);
    auto save = SaveData();
    const double coins = SavedCoins(save);
    for (auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == "Energy") {
            resource["Value"] = 0.0;
        }
    }
    test::WriteText(Data() / "save.data", save.dump());

    const auto run = Play("wait 1.5\n"
                          "click PlayButton\n"
                          "frames 10\n"
                          "screenshot hud-empty.png\n"
                          "click HudPlayButton\n"
                          "frames 30\n"
                          "screenshot not-enough-energy.png\n"
                          // Fails the run (exit 2) unless the window is open.
                          "click BuyEnergyButton\n"
                          "wait 5\n"
                          "screenshot bought.png\n"
                          "quit\n",
                          day);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Events("level_start").size(), 1u) << "the level paid for with coins starts";
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()), coins - 90.0) << "the configured energy price, paid once";
}

TEST_F(MatchRun, TheEnergyWindowStaysShutWhileThereIsEnergy) {
    // A fresh player has full energy: the play button starts the level, the energy window never opens.
    const auto run = Play(FIRST_MAP +
                          "click HudPlayButton\n"
                          "wait 5\n"
                          "click BuyEnergyButton\n"
                          "quit\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no active node or anchor named 'BuyEnergyButton'"), std::string::npos) << run.output;
    EXPECT_EQ(Events("level_start").size(), 1u);
}

} // namespace
} // namespace twinspot
