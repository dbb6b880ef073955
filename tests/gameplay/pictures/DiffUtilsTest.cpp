#include "gameplay/pictures/DiffUtils.h"

#include <gtest/gtest.h>

#include "gameplay/pictures/LevelData.h"

namespace twinspot {
namespace {

TEST(DiffUtils, ParsesTheStoredForm) {
    const auto result = DiffUtils::Parse(R"({
        "Image1Path": "Diff_7_1", "Image2Path": "Diff_7_2", "Orientation": 1, "Id": "Diff_7", "Easy": true,
        "Points": [
            {"Center": {"x": 0.25, "y": 0.75}, "Width": 0.1, "Height": 0.2, "Number": 0, "Shape": 1, "Rotation": 30},
            {"Center": {"x": 0.5, "y": 0.5}, "Width": 0.3, "Height": 0.05, "Number": 1, "Shape": 0, "Rotation": -12.5}
        ],
        "Unknown": [1, 2, 3]
    })");
    ASSERT_TRUE(result) << result.error;
    const PictureData& p = *result.picture;
    EXPECT_EQ(p.Id, "Diff_7");
    EXPECT_EQ(p.Orientation, Orientation::Horizontal);
    EXPECT_TRUE(p.Easy);
    ASSERT_EQ(p.Points.size(), 2u);
    EXPECT_EQ(p.Points[0], (Point{{0.25f, 0.75f}, 0.1f, 0.2f, 0, Shape::Circle, 30.0f}));
    EXPECT_EQ(p.Points[1].Rotation, -12.5f);
    EXPECT_EQ(p.GetImage1FullPath(), "Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]");
    EXPECT_EQ(p.GetImage2FullPath(), "Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_2]");
    EXPECT_EQ(PictureDescriptionAddress(PictureIdForNumber(7)), "Pictures/Jsons/Diff_7.json");
}

TEST(DiffUtils, MissingKeysKeepDefaults) {
    const auto result = DiffUtils::Parse(R"({"Id": "Diff_1", "Points": [{"Number": 3}]})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_FALSE(result.picture->Easy);
    EXPECT_EQ(result.picture->Orientation, Orientation::Vertical);
    EXPECT_EQ(result.picture->Points[0], (Point{{0, 0}, 0, 0, 3, Shape::Rectangle, 0}));

    const auto noPoints = DiffUtils::Parse(R"({"Id": "Diff_2"})");
    ASSERT_TRUE(noPoints);
    EXPECT_TRUE(noPoints.picture->Points.empty());
}

TEST(DiffUtils, BadInputIsReportedNotThrown) {
    struct Case {
        const char* json;
        const char* errorFragment;
    };
    const Case cases[] = {
        {R"({"Id": "Diff_1", )", "malformed JSON"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"Id": 5})", "\"Id\" is not a string"},
        {R"({"Easy": "yes"})", "\"Easy\" is not a boolean"},
        {R"({"Orientation": 7})", "\"Orientation\" has no value 7"},
        {R"({"Points": {"Number": 0}})", "\"Points\" is not an array"},
        {R"({"Points": [{"Center": {"x": "left"}}]})", "point 0: \"x\" is not a number"},
        {R"({"Points": [{}, {"Number": 99999999999}]})", "point 1: \"Number\" is not a 32-bit integer"},
        {"", "malformed JSON"},
    };
    for (const auto& c : cases) {
        const auto result = DiffUtils::Parse(c.json);
        EXPECT_FALSE(result) << c.json;
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << c.json << " -> " << result.error;
    }
}

TEST(LevelData, AllPicturesInRoundOrder) {
    LevelData level;
    level.RoundsData.resize(2);
    level.RoundsData[0].Pictures.resize(2);
    level.RoundsData[0].Pictures[0].Id = "a";
    level.RoundsData[0].Pictures[1].Id = "b";
    level.RoundsData[1].Pictures.resize(1);
    level.RoundsData[1].Pictures[0].Id = "c";
    std::string order;
    for (const auto* picture : level.GetAllPictures()) {
        order += picture->Id;
    }
    EXPECT_EQ(order, "abc");
}

} // namespace
} // namespace twinspot
