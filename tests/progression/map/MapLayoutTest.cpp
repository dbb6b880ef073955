/*
 * Checks that two JSON texts, a manifest of backdrop pictures with their paths and a list of level
 * counts, are joined into episode templates and artwork sizes. A good pair gives a layout, while
 * malformed or disagreeing input gives an empty result and an error text.
 */
#include "progression/map/MapLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace twinspot {
namespace {

// Path points are fractions of the picture's width and height. Four points make one curve segment
// and each further segment adds three, so the second path's seven points make two that share the
// middle point.
const std::string MANIFEST = R"({"episodes": [
  {"file": "episode_01.jpg", "theme": "garden", "width": 1600, "height": 2000,
   "path": [[0.0, 0.25], [0.25, 0.25], [0.75, 0.75], [1.0, 0.75]]},
  {"file": "episode_02.jpg", "theme": "space", "width": 800, "height": 1000,
   "path": [[0.0, 0.5], [0.2, 0.5], [0.4, 0.5], [0.5, 0.5], [0.6, 0.5], [0.8, 0.5], [1.0, 0.5]]}],
 "sprites": {}})";
// Entries belong to the manifest's episodes by position, so both lists need the same length.
const std::string COUNTS = R"({"episodes": [{"levelCount": 10}, {"levelCount": 15}]})";

TEST(MapLayout, ReadsEveryEpisodeInWorldUnitsAroundItsCentre) {
    std::string error;
    const auto layout = MapLayout::Read(MANIFEST, COUNTS, 100.0f, error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->templates.size(), 2U);
    ASSERT_EQ(layout->art.size(), 2U);
    EXPECT_EQ(layout->art[0].file, "episode_01.jpg");
    EXPECT_EQ(layout->art[1].theme, "space");
    // Pixels divided by the 100 per unit: 1600 x 2000 becomes 16 x 20.
    EXPECT_EQ(layout->art[0].size, (Vector2{16.0f, 20.0f}));
    EXPECT_EQ(layout->art[1].size, (Vector2{8.0f, 10.0f}));
    EXPECT_EQ(layout->templates[0].levelCount, 10);
    EXPECT_EQ(layout->templates[1].levelCount, 15);
    EXPECT_EQ(layout->templates[0].levelCreationMode, LevelCreationMode::Generated);
    EXPECT_EQ(layout->templates[0].stepBetweenLevels, 1.0f);
    // Fractions from the bottom-left corner become units from the backdrop's centre.
    const auto& first = layout->templates[0].path;
    // 0.0 * 16 - 8 = -8 and 0.25 * 20 - 10 = -5.
    EXPECT_EQ(first.Points().front(), (Vector2{-8.0f, -5.0f}));
    EXPECT_EQ(first.Points().back(), (Vector2{8.0f, 5.0f}));
    const auto& second = layout->templates[1].path;
    EXPECT_EQ(second.SegmentCount(), 2U);
    // The second path is a level line across the full width of 8 units, so its length equals that
    // width.
    EXPECT_NEAR(second.Length(), 8.0f, 1e-3f);
}

TEST(MapLayout, RefusesMalformedOrDisagreeingTexts) {
    // Each row spoils a single thing and keeps the rest valid. In "half a segment" the fifth point
    // starts a second segment that lacks two more points.
    const struct {
        const char* name;
        std::string manifest;
        std::string counts;
        float pixelsPerUnit;
    } cases[] = {
        {"manifest not JSON", "{\"episodes\": [", COUNTS, 100.0f},
        {"manifest without episodes", "{\"sprites\": {}}", COUNTS, 100.0f},
        {"counts not JSON", MANIFEST, "{", 100.0f},
        {"counts for another map", MANIFEST, R"({"episodes": [{"levelCount": 10}]})", 100.0f},
        {"episode without levels", MANIFEST, R"({"episodes": [{"levelCount": 10}, {"levelCount": 0}]})", 100.0f},
        {"episode without a count", MANIFEST, R"({"episodes": [{"levelCount": 10}, {}]})", 100.0f},
        {"half a segment",
         R"({"episodes": [{"file": "a.jpg", "width": 10, "height": 10, "path": [[0, 0], [1, 1], [0, 1], [1, 0], [1, 1]]}]})",
         R"({"episodes": [{"levelCount": 3}]})", 100.0f},
        {"no size", R"({"episodes": [{"file": "a.jpg", "path": [[0, 0], [1, 1], [0, 1], [1, 0]]}]})",
         R"({"episodes": [{"levelCount": 3}]})", 100.0f},
        {"no scale", MANIFEST, COUNTS, 0.0f},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message from an earlier row cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(MapLayout::Read(c.manifest, c.counts, c.pixelsPerUnit, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

} // namespace
} // namespace twinspot
