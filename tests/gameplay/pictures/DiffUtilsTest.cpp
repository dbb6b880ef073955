/*
 * Feeds small JSON texts to DiffUtils::Parse and checks both halves of its answer: the picture it
 * yields and the error or log lines it leaves. Two outcomes are kept apart. A text whose root is
 * no JSON object gives no picture and fills result.error, while a bad value inside an object costs
 * that value alone, is logged once and leaves its default. A last test checks that LevelData lists
 * the pictures of its rounds in playing order.
 */
#include "gameplay/pictures/DiffUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/log/Log.h"
#include "gameplay/pictures/LevelData.h"

namespace twinspot {
namespace {

TEST(DiffUtils, ParsesTheStoredForm) {
    // The enumerations are stored as numbers: Orientation 1 reads as Horizontal, Shape 1 as Circle
    // and Shape 0 as Rectangle. The key "Unknown" has no field to go to and must not make the
    // parse fail.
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
    // The whole Point is compared at once, so a field that is read into the wrong member shows up
    // here.
    EXPECT_EQ(p.Points[0], (Point{{0.25f, 0.75f}, 0.1f, 0.2f, 0, Shape::Circle, 30.0f}));
    EXPECT_EQ(p.Points[1].Rotation, -12.5f);
    // The address is built from the Id, used as both folder and atlas name, with the image path as
    // the sprite name in brackets.
    EXPECT_EQ(p.GetImage1FullPath(), "Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]");
    EXPECT_EQ(p.GetImage2FullPath(), "Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_2]");
    EXPECT_EQ(PictureDescriptionAddress(PictureIdForNumber(7)), "Pictures/Jsons/Diff_7.json");
}

TEST(DiffUtils, MissingKeysKeepDefaults) {
    // The one point carries a Number and nothing else, so each other field shows its default:
    // zeros and a rectangle.
    const auto result = DiffUtils::Parse(R"({"Id": "Diff_1", "Points": [{"Number": 3}]})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_FALSE(result.picture->Easy);
    EXPECT_EQ(result.picture->Orientation, Orientation::Vertical);
    EXPECT_EQ(result.picture->Points[0], (Point{{0, 0}, 0, 0, 3, Shape::Rectangle, 0}));

    // A missing "Points" key gives an empty list without an error, unlike a "Points" of the wrong
    // type, which is logged in the table further down.
    const auto noPoints = DiffUtils::Parse(R"({"Id": "Diff_2"})");
    ASSERT_TRUE(noPoints);
    EXPECT_TRUE(noPoints.picture->Points.empty());
}

TEST(DiffUtils, ATextThatIsNoObjectGivesNoPicture) {
    struct Case {
        const char* json;
        const char* errorFragment;
    };
    // Broken syntax, a valid root of the wrong kind and an empty text; the empty one counts as
    // malformed.
    const Case cases[] = {
        {R"({"Id": "Diff_1", )", "malformed JSON"},
        {R"([1, 2])", "not a JSON object"},
        {"", "malformed JSON"},
    };
    for (const auto& c : cases) {
        const auto result = DiffUtils::Parse(c.json);
        EXPECT_FALSE(result) << c.json;
        // A fragment is enough, so the parser may add details such as a position to its message.
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << c.json << " -> " << result.error;
    }
}

// One value that cannot be read costs that value, logged under the picture's id; the picture and its
// other values stay.
TEST(DiffUtils, AValueThatCannotBeReadKeepsItsDefaultAndThePicture) {
    // Each case holds one bad value; the predicate checks its default together with a good
    // neighbour that must survive.
    struct Case {
        const char* json;
        const char* logged;
        std::function<bool(const PictureData&)> holds;
    };
    // The number after "point" in a log line is the index in the array, not the point's Number. An
    // entry that is no object is dropped and the list closes up: from 0, 3, 1 two points remain,
    // and Points[1] has Number 1. 99999999999 exceeds 2147483647, so that Number stays 0 while the
    // Rotation of 30 beside it is kept.
    const Case cases[] = {
        {R"({"Id": 5, "Easy": true})", "a picture: \"Id\" is not a string",
         [](const PictureData& p) { return p.Id.empty() && p.Easy; }},
        {R"({"Id": "Diff_1", "Easy": "yes", "Image1Path": "a"})", "Diff_1: \"Easy\" is not a boolean",
         [](const PictureData& p) { return !p.Easy && p.Image1Path == "a"; }},
        {R"({"Id": "Diff_1", "Orientation": 7})", "Diff_1: \"Orientation\" has no value 7; shown vertical",
         [](const PictureData& p) { return p.Orientation == Orientation::Vertical; }},
        {R"({"Id": "Diff_1", "Points": {"Number": 0}})", "Diff_1: \"Points\" is not an array",
         [](const PictureData& p) { return p.Points.empty(); }},
        {R"({"Id": "Diff_1", "Points": [{"Number": 0, "Shape": 2, "Width": 0.5}, {"Number": 1, "Shape": 1}]})",
         "Diff_1: point 0: \"Shape\" has no value 2; drawn as a rectangle",
         [](const PictureData& p) {
             return p.Points.size() == 2 && p.Points[0].Shape == Shape::Rectangle && p.Points[0].Width == 0.5f &&
                    p.Points[1].Shape == Shape::Circle;
         }},
        {R"({"Id": "Diff_1", "Points": [{"Number": 0, "Center": {"x": "left", "y": 0.5}}]})",
         "Diff_1: point 0: \"x\" is not a number",
         [](const PictureData& p) { return p.Points.size() == 1 && p.Points[0].Center == Vector2{0.0f, 0.5f}; }},
        {R"({"Id": "Diff_1", "Points": [{"Number": 0}, {"Number": 99999999999, "Rotation": 30}]})",
         "Diff_1: point 1: \"Number\" is not a 32-bit integer",
         [](const PictureData& p) { return p.Points.size() == 2 && p.Points[1].Number == 0 && p.Points[1].Rotation == 30.0f; }},
        {R"({"Id": "Diff_1", "Points": [{"Number": 0}, 3, {"Number": 1}]})", "Diff_1: point 1: not an object; the point is left out",
         [](const PictureData& p) { return p.Points.size() == 2 && p.Points[1].Number == 1; }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, opened before the parse, keeps the counts below from adding
        // up over the table.
        ScopedLogCapture capture;
        const auto result = DiffUtils::Parse(c.json);
        ASSERT_TRUE(result) << c.json << " -> " << result.error;
        EXPECT_TRUE(c.holds(*result.picture)) << c.json;
        // Exactly one error: the bad value is reported once and its good neighbours not at all.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << c.json;
        EXPECT_TRUE(capture.Contains(std::string("[DiffUtils] ") + c.logged)) << c.json;
    }
}

TEST(LevelData, AllPicturesInRoundOrder) {
    LevelData level;
    // Rounds of two and one pictures make the order visible across the border between rounds:
    // "abc" means round 0 is listed in full before round 1.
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
