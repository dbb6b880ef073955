// The map's reader of the game on the map the tool draws.
#include <gtest/gtest.h>

#include <sstream>

#include "ConfigWriter.h"
#include "ContentFixture.h"
#include "MapArtWriter.h"
#include "MapPlan.h"
#include "progression/map/MapLayout.h"

namespace twinspot::content {
namespace {

using testing::ReadFile;
using testing::TempFolder;

TEST(GameReadsMap, EveryEpisodeWithItsLevelCountAndAPathAcrossItsBackdrop) {
    TempFolder folder;
    std::ostringstream err;
    ASSERT_TRUE(MapArtWriter(folder.Path(), 1).Write(err)) << err.str();
    std::string error;
    // The map file and the episodes' level counts come from two different writers and are joined
    // here. The 100 is pixels per world unit, by which the sizes below are divided too.
    const auto layout = MapLayout::Read(ReadFile(folder.Path() / "Map/map.json"), ConfigWriter::Episodes(), 100.0f, error);
    ASSERT_TRUE(layout) << error;
    const auto& plan = MapEpisodes();
    ASSERT_EQ(layout->templates.size(), plan.size());
    // Turns a fraction of the backdrop's height into world units measured from its middle. A
    // fraction of 0.75 on a height of 1000 pixels would give 0.25 * 1000 / 100 = 2.5.
    const float edgeY = (static_cast<float>(PATH_EDGE_Y) - 0.5f) * EPISODE_HEIGHT / 100.0f;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(layout->templates[i].levelCount, plan[i].levelCount) << i;
        EXPECT_EQ(layout->art[i].theme, plan[i].theme) << i;
        EXPECT_EQ(layout->art[i].size, (Vector2{EPISODE_WIDTH / 100.0f, EPISODE_HEIGHT / 100.0f})) << i;
        // Each path crosses its backdrop from edge to edge and meets its neighbours at one height.
        const auto& points = layout->templates[i].path.Points();
        // Half the width in world units: dividing by 2 and by 100 is dividing by 200. The origin
        // is in the middle, so the left edge is negative.
        EXPECT_NEAR(points.front().x, -EPISODE_WIDTH / 200.0f, 1e-4f) << i;
        EXPECT_NEAR(points.back().x, EPISODE_WIDTH / 200.0f, 1e-4f) << i;
        EXPECT_NEAR(points.front().y, edgeY, 1e-4f) << i;
        EXPECT_NEAR(points.back().y, edgeY, 1e-4f) << i;
        // A straight line from edge to edge would be exactly this long, so the path has to bend.
        EXPECT_GT(layout->templates[i].path.Length(), EPISODE_WIDTH / 100.0f) << i;
    }
}

} // namespace
} // namespace twinspot::content
