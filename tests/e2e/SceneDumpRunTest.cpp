// The scene dump and clicktext in the assembled game: the map's Play button found and pressed by its
// text, the match screen's nodes listed under their screen.
#include <gtest/gtest.h>

#include <string>

#include "DumpReader.h"
#include "MatchRun.h"

namespace twinspot {
namespace {

// One scripted run feeds all the checks: it dumps the map, presses Play by its text, dumps the
// match, then asks for a text that no node shows. That failing step comes last, so both dumps are
// already written when the run ends with code 2.
TEST_F(MatchRun, TheDumpShowsWhatATapReachesAndClickTextPressesIt) {
    const auto run = Play(FIRST_MAP +
                          "dump map.jsonl\n"
                          "clicktext Play\n"
                          "wait 10\n"
                          "dump match.jsonl\n"
                          "clicktext No such button\n"
                          "quit\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("run.txt:10: no interactable node shows 'No such button'"), std::string::npos)
        << run.output;

    const auto map = test::ReadDump(Shots() / "map.jsonl");
    // Stops here if the path is absent, since at() below would throw.
    ASSERT_EQ(map.count("MapCanvas/Hud/HudPlayButton"), 1u) << run.output;
    const auto& play = map.at("MapCanvas/Hud/HudPlayButton");
    EXPECT_TRUE(play["interactable"].get<bool>());
    EXPECT_EQ(play["text"], "Play");
    const int x = play["rect"][0];
    const int y = play["rect"][1];
    const int w = play["rect"][2];
    const int h = play["rect"][3];
    // The rectangle is left, top, width, height; its far edges may touch 540 and 960 but not pass
    // them.
    EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 540 && y + h <= 960) << play.dump();

    const auto match = test::ReadDump(Shots() / "match.jsonl");
    ASSERT_EQ(match.count("GameplayCanvas/GameplayScreen"), 1u);
    EXPECT_EQ(match.at("GameplayCanvas/GameplayScreen")["rect"], nlohmann::json::array({0, 0, 540, 960}));
    int interactable = 0;
    for (const auto& [path, node] : match) {
        // The prefix also matches the screen's own node, not just its descendants.
        if (path.starts_with("GameplayCanvas/GameplayScreen")) {
            EXPECT_EQ(node["window"], "GameplayScreen") << path;
        }
        if (path.starts_with("GameplayCanvas/GameplayScreen") && node["interactable"].get<bool>()) {
            ++interactable;
        }
    }
    EXPECT_GT(interactable, 0) << "the match screen's own buttons take taps";
    EXPECT_EQ(Events("level_start").size(), 1u) << "the map's Play, pressed by its text, started the level";
}

} // namespace
} // namespace twinspot
