/*
 * Tests the drawn map: its backdrops, its path and the manifest that describes them. GoldenMap
 * draws the art once and adds the episode configuration. Some tests check that set directly, for
 * themes, matching edges and reproducible paths, while the parameterised test damages a copy and
 * expects the full linter to name the fault. The golden folder is shared, so only copies may be
 * changed. Much of this rests on the episodes forming a cycle, in which the last one is followed
 * by the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ConfigWriter.h"
#include "ContentFixture.h"
#include "JpegCodec.h"
#include "Linter.h"
#include "MapArtWriter.h"
#include "MapLint.h"
#include "MapPlan.h"
#include "Theme.h"

namespace twinspot::content {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// The map's art and its configuration alone, drawn once per test program and copied for every case.
const std::filesystem::path& GoldenMap() {
    static TempFolder folder;
    // The local static makes the drawing happen on the first call only.
    static const bool made = [] {
        std::ostringstream err;
        // A fatal assertion cannot be used here, because it returns without a value and this
        // lambda has to return one.
        EXPECT_TRUE(MapArtWriter(folder.Path(), 5).Write(err)) << err.str();
        // The map check also compares the level counts with the manifest, so without this file
        // even the undamaged map would have an issue.
        WriteFile(folder.Path() / "config" / "Episodes.json", ConfigWriter::Episodes());
        return true;
    }();
    (void)made;
    return folder.Path();
}

// Parses afresh on each call, so callers may change the result without touching the file. It
// throws if the manifest is not valid JSON.
nlohmann::json Manifest(const std::filesystem::path& root) { return nlohmann::json::parse(ReadFile(root / "Map/map.json")); }

std::vector<std::string> Texts(const std::vector<LintIssue>& issues) {
    std::vector<std::string> texts;
    for (const auto& issue : issues) {
        texts.push_back(issue.Text());
    }
    return texts;
}

TEST(MapArt, GeneratedMapIsCleanAndTravelsThroughEveryTheme) {
    std::vector<LintIssue> issues;
    CheckMapArt(GoldenMap(), issues);
    EXPECT_THAT(Texts(issues), ::testing::IsEmpty());

    const auto episodes = Manifest(GoldenMap())["episodes"];
    ASSERT_GE(episodes.size(), MIN_MAP_EPISODES);
    std::set<std::string> themes;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        themes.insert(episodes[i]["theme"].get<std::string>());
        // Neighbours differ, the last and the first too: the game repeats the episodes in a cycle.
        EXPECT_NE(episodes[i]["theme"], episodes[(i + 1) % episodes.size()]["theme"]) << "episode " << i;
    }
    // Duplicates collapse in the set, so equal sizes mean that as many different themes are used
    // as exist.
    EXPECT_EQ(themes.size(), AllThemes().size());

    const auto config = nlohmann::json::parse(ReadFile(GoldenMap() / "config/Episodes.json"));
    ASSERT_EQ(config["episodes"].size(), episodes.size());
    for (const auto& entry : config["episodes"]) {
        EXPECT_GE(entry["levelCount"].get<int>(), 1);
    }
}

// The last column of each backdrop and the first column of the next one (the first after the last) are
// the same colours, up to compression noise: the episodes join without a visible step.
TEST(MapArt, NeighbouringBackdropsMeetWithoutAStep) {
    const auto episodes = Manifest(GoldenMap())["episodes"];
    // The images are all kept in memory, because each is compared with its successor and the last
    // one with the first.
    std::vector<RgbImage> images;
    for (const auto& episode : episodes) {
        std::string error;
        auto image = JpegCodec::Read(GoldenMap() / "Map" / episode["file"].get<std::string>(), error);
        ASSERT_TRUE(image) << error;
        images.push_back(std::move(*image));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const RgbImage& left = images[i];
        // The remainder closes the cycle: of 12 images, the one at index 11 is compared with the
        // one at index 0.
        const RgbImage& right = images[(i + 1) % images.size()];
        double total = 0.0;
        // Rows are counted on the left image, so the right one must be at least as high.
        for (int y = 0; y < left.height; ++y) {
            for (int c = 0; c < 3; ++c) {
                total += std::abs(left.At(left.width - 1, y)[c] - right.At(0, y)[c]);
            }
        }
        // The limit applies to the mean difference per colour value. A height of 1920 gives 5760
        // values, so their differences must add up to less than 34560.
        EXPECT_LT(total / (left.height * 3.0), 6.0) << "between episodes " << i << " and " << (i + 1) % images.size();
    }
}

TEST(MapArt, PathsAreReproducibleAndJoinAtTheEdges) {
    // The folder is only a dummy, since this test asks for paths and never calls Write.
    const MapArtWriter writer("unused", 5);
    const auto path = writer.Path(3);
    // The same seed and episode must give the same path, while another episode or another seed
    // must give a different one.
    EXPECT_EQ(path, writer.Path(3));
    EXPECT_NE(path, writer.Path(4));
    EXPECT_NE(path, MapArtWriter("unused", 6).Path(3));
    // A chain of cubic segments has one starting anchor and then two handles and an anchor per
    // segment: 7 points make two segments. This also ensures that the loop below, in steps of 3,
    // ends exactly on the last anchor.
    ASSERT_EQ((path.size() - 1) % 3, 0U);
    EXPECT_EQ(path.front(), (PathPoint{0.0, PATH_EDGE_Y}));
    EXPECT_EQ(path.back(), (PathPoint{1.0, PATH_EDGE_Y}));
    // The handles beside every anchor lie level with it, so that the path leaves each anchor, the
    // edges included, horizontally and runs on smoothly into the next episode.
    for (std::size_t anchor = 0; anchor < path.size(); anchor += 3) {
        // The first anchor has no handle before it, and the unsigned index would wrap round
        // without this condition.
        if (anchor > 0) {
            EXPECT_EQ(path[anchor - 1][1], path[anchor][1]) << anchor;
        }
        // Likewise, the last anchor has no handle after it.
        if (anchor + 1 < path.size()) {
            EXPECT_EQ(path[anchor + 1][1], path[anchor][1]) << anchor;
        }
    }
}

// One way to break the map, with a single piece of text that at least one issue has to contain.
struct BrokenMap {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    std::string expected;
};
void PrintTo(const BrokenMap& c, std::ostream* os) { *os << c.name; }

// Changes the manifest alone. The images stay as drawn, so an edited size or path disagrees with
// files that are still intact.
void EditManifest(const std::filesystem::path& root, const std::function<void(nlohmann::json&)>& edit) {
    auto doc = Manifest(root);
    edit(doc);
    WriteFile(root / "Map/map.json", doc.dump(1));
}

class MapLintBroken : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(MapLintBroken, FailsNamingTheFile) {
    TempFolder folder;
    std::filesystem::copy(GoldenMap(), folder.Path(), std::filesystem::copy_options::recursive);
    GetParam().damage(folder.Path());
    // Runs the whole linter, not just the map check, to show that the map check is part of it. The
    // folder holds no pictures, so other issues may appear and are tolerated.
    EXPECT_THAT(Texts(Linter(folder.Path()).CheckAll()), ::testing::Contains(HasSubstr(GetParam().expected)));
}

// Manifest entries count from 0 and file names from 1, so an edit of episodes[2] is reported for
// episode_03.jpg. The map has 12 episodes, exactly the minimum, so erasing index 11 is enough to
// fall below it.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MapLintBroken,
    ::testing::Values(
        BrokenMap{"MissingManifest", [](const auto& root) { std::filesystem::remove(root / "Map/map.json"); },
                  "Map/map.json: is missing"},
        BrokenMap{"ManifestNotJson", [](const auto& root) { WriteFile(root / "Map/map.json", "{\"episodes\": ["); },
                  "Map/map.json: is not an object"},
        BrokenMap{"MissingBackdrop", [](const auto& root) { std::filesystem::remove(root / "Map/episode_04.jpg"); },
                  "Map/episode_04.jpg: does not decode"},
        BrokenMap{"WrongBackdropSize",
                  [](const auto& root) { EditManifest(root, [](auto& doc) { doc["episodes"][2]["width"] = 1000; }); },
                  "Map/episode_03.jpg: is 1620 x 1920, the manifest says 1000 x 1920"},
        BrokenMap{"UnknownTheme",
                  [](const auto& root) { EditManifest(root, [](auto& doc) { doc["episodes"][0]["theme"] = "moon base"; }); },
                  "Map/episode_01.jpg: names no picture theme"},
        BrokenMap{"PathWithAHalfSegment",
                  [](const auto& root) { EditManifest(root, [](auto& doc) { doc["episodes"][1]["path"].erase(1); }); },
                  "Map/episode_02.jpg: its path is not a chain of cubic Bezier segments"},
        BrokenMap{"PathOutsideTheBackdrop",
                  [](const auto& root) { EditManifest(root, [](auto& doc) { doc["episodes"][1]["path"][2][1] = 1.5; }); },
                  "Map/episode_02.jpg: its path has a point that is not a pair of fractions"},
        BrokenMap{"PathStoppingShortOfTheEdge",
                  [](const auto& root) {
                      // Only the horizontal position of the end point moves, so the path stops at
                      // nine tenths of the width.
                      EditManifest(root, [](auto& doc) { doc["episodes"][5]["path"].back()[0] = 0.9; });
                  },
                  "Map/episode_06.jpg: its path does not run from the left edge to the right one"},
        BrokenMap{"PathMeetingTheNextAtAnotherHeight",
                  [](const auto& root) {
                      // The end point stays on the right edge, so the path still spans the
                      // backdrop and only its height there is wrong.
                      EditManifest(root, [](auto& doc) { doc["episodes"][6]["path"].back()[1] = 0.6; });
                  },
                  "Map/episode_07.jpg: its path meets the edges at another height"},
        BrokenMap{"TooFewEpisodes",
                  [](const auto& root) { EditManifest(root, [](auto& doc) { doc["episodes"].erase(11); }); },
                  "Map/map.json: lists 11 episodes, fewer than 12"},
        BrokenMap{"MissingMarker",
                  [](const auto& root) { EditManifest(root, [](auto& doc) { doc["sprites"].erase("marker_locked_hard"); }); },
                  "Map/map.json: does not list the sprite \"marker_locked_hard\""},
        BrokenMap{"UnreadableCloud", [](const auto& root) { WriteFile(root / "Map/cloud_2.png", "not a picture"); },
                  "Map/cloud_2.png: does not decode as PNG"},
        BrokenMap{"MissingLevelCounts", [](const auto& root) { std::filesystem::remove(root / "config/Episodes.json"); },
                  "config/Episodes.json: is missing"},
        BrokenMap{"EpisodeWithoutLevels",
                  [](const auto& root) {
                      // The first entry is valid and the second is not, so the check has to look
                      // beyond the first entry.
                      WriteFile(root / "config/Episodes.json", "{\"episodes\": [{\"levelCount\": 10}, {\"levelCount\": 0}]}");
                  },
                  "config/Episodes.json: has an episode without a level count of at least 1"},
        BrokenMap{"LevelCountsForAnotherMap",
                  [](const auto& root) { WriteFile(root / "config/Episodes.json", "{\"episodes\": [{\"levelCount\": 10}]}"); },
                  "config/Episodes.json: configures 1 episodes, the map draws 12"}),
    [](const ::testing::TestParamInfo<BrokenMap>& param) { return std::string(param.param.name); });

} // namespace
} // namespace twinspot::content
