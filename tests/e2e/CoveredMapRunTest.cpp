// A match covers the map: taps on every empty part of the match screen, and where the map's buttons lie
// under it, reach nothing beneath. Probe runs find the places through the scene dump (the map's buttons on
// the map, the match screen's controls in the match); a fresh run from the same start taps them all, then
// the match must still be the only one, with no coin spent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DumpReader.h"
#include "MatchRun.h"

namespace twinspot {
namespace {

// A run started on a picture goes from the loading screen straight to its match, over the map.
constexpr const char* TO_THE_MATCH = "wait 10\n"
                                     "dump match.jsonl\n";

struct Box {
    int x, y, w, h;
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

Box BoxOf(const nlohmann::json& node) { return {node["rect"][0], node["rect"][1], node["rect"][2], node["rect"][3]}; }

// A window size and a picture: a wide picture is shown one above the other, a tall one side by side.
struct Layout {
    const char* name;
    const char* window;
    const char* picture;
};

class CoveredMapRun : public MatchRun, public ::testing::WithParamInterface<Layout> {};

TEST_P(CoveredMapRun, TapsOnTheMatchScreensEmptyPartsAndOverTheMapsButtonsReachNothingBeneath) {
    const std::string window = std::string("--window ") + GetParam().window;
    const std::string layout = window + " --picture " + GetParam().picture;
    const auto mapProbe = Play("wait 1.5\ndump map.jsonl\nquit\n", window);
    ASSERT_EQ(mapProbe.exitCode, 0) << mapProbe.output;
    const auto map = test::ReadDump(Shots() / "map.jsonl");
    std::filesystem::remove_all(Data());
    const auto probe = Play(std::string(TO_THE_MATCH) + "quit\n", layout);
    ASSERT_EQ(probe.exitCode, 0) << probe.output;
    const auto match = test::ReadDump(Shots() / "match.jsonl");
    const double coins = SavedCoins(SaveData());
    ASSERT_GT(coins, 0.0);
    ASSERT_EQ(Events("level_start").size(), 1u);

    // Where the match screen takes taps: its controls and the pictures' area.
    std::vector<Box> live;
    std::vector<Box> mapButtons;
    int width = 0;
    int height = 0;
    for (const auto& [path, node] : match) {
        if (path == "GameplayCanvas/GameplayScreen") {
            width = node["rect"][2];
            height = node["rect"][3];
        }
        if (path.starts_with("GameplayCanvas/") && (node["interactable"].get<bool>() || node["name"] == "PictureArea")) {
            live.push_back(BoxOf(node));
        }
    }
    for (const auto& [path, node] : map) {
        if (node["interactable"].get<bool>()) {
            mapButtons.push_back(BoxOf(node));
        }
    }
    ASSERT_GT(width, 0) << "the match screen is shown";
    ASSERT_FALSE(mapButtons.empty()) << "the map has buttons to cover";

    std::string taps;
    int count = 0;
    auto tap = [&](int x, int y) {
        taps += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        ++count;
    };
    constexpr int STEP = 24;
    for (int y = STEP / 2; y < height; y += STEP) {
        for (int x = STEP / 2; x < width; x += STEP) {
            bool empty = true;
            for (const Box& box : live) {
                empty = empty && !box.Holds(x, y);
            }
            if (empty) {
                tap(x, y);
            }
        }
    }
    for (const Box& button : mapButtons) {
        tap(button.x + button.w / 2, button.y + button.h / 2);
        tap(button.x + 4, button.y + 4);
        tap(button.x + button.w - 4, button.y + button.h - 4);
    }
    ASSERT_GT(count, 50) << "the screen has empty parts to tap";

    std::filesystem::remove_all(Data());
    const auto run = Play(std::string(TO_THE_MATCH) + taps + "frames 30\nscreenshot after.png\nquit\n", layout);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Events("level_start").size(), 1u) << "no second match started from the map beneath";
    EXPECT_TRUE(Events("level_finish").empty()) << "the match is still on";
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()), coins) << "no coin was spent";
}

INSTANTIATE_TEST_SUITE_P(Layouts, CoveredMapRun,
                         ::testing::Values(Layout{"PortraitStacked", "540x960", "Diff_1"},
                                           Layout{"PortraitSideBySide", "540x960", "Diff_12"},
                                           Layout{"LandscapeStacked", "960x540", "Diff_1"},
                                           Layout{"LandscapeSideBySide", "960x540", "Diff_12"}),
                         [](const auto& layout) { return std::string(layout.param.name); });

} // namespace
} // namespace twinspot
