/*
 * Tests the picture side of the tool, from the plan of a catalogue through generated files to the
 * geometry of difference areas. Generated folders are judged by the linter and also by reading
 * their records, listing and index back. Other tests call the generator directly to check
 * repeatable output and the rules for easy pictures. The geometry tests use figures worked out by
 * hand, because records, linter and generator all depend on areas converting and overlapping
 * correctly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CatalogueIndex.h"
#include "CataloguePlan.h"
#include "ContentFixture.h"
#include "ContentTool.h"
#include "Linter.h"
#include "PictureGenerator.h"
#include "PictureRecord.h"
#include "PlaySize.h"
#include "Theme.h"

namespace twinspot::content {
namespace {

using testing::ReadFile;
using testing::TempFolder;

TEST(Generate, SmallCatalogueIsCompleteAndPassesLint) {
    TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunContentTool({"generate", "--out", folder.Path().string(), "--pictures", "8", "--seed", "3"}, out, err), 0)
        << err.str();
    const auto issues = Linter(folder.Path()).CheckAll();
    for (const auto& issue : issues) {
        // Adds one failure for each issue and goes on, so a single run shows them all.
        ADD_FAILURE() << issue.Text();
    }
    // Every kind of picture the level balance draws from, in both orientations.
    std::set<std::tuple<int, bool, int>> kinds;
    std::set<Shape> shapes;
    int turned = 0;
    for (int n = 1; n <= 8; ++n) {
        std::string error;
        const auto record = PictureRecord::Parse(ReadFile(folder.Path() / PictureAddresses::Json(PictureAddresses::Id(n))), error);
        ASSERT_TRUE(record) << error;
        kinds.insert({static_cast<int>(record->points.size()), record->easy, static_cast<int>(record->orientation)});
        for (const auto& point : record->points) {
            shapes.insert(point.shape);
            // Only angles beyond one degree count as turned, so a tiny remainder near zero doesn't
            // pass for a turn.
            turned += std::abs(point.rotation) > 1.0 ? 1 : 0;
        }
    }
    // Roundish objects get circles, others rectangles, and areas turn with their objects.
    EXPECT_EQ(shapes, (std::set<Shape>{Shape::Rectangle, Shape::Circle}));
    EXPECT_GT(turned, 0);
    // Every way of making a difference occurs, even in a small catalogue.
    const std::string listing = ReadFile(folder.Path() / "Pictures/catalogue.tsv");
    // The space before and the bracket after tie each match to a whole phrase in the listing, so a
    // longer word that merely contains it doesn't count.
    for (const char* change : {" removed (", " added (", " recoloured (", " resized (", " mirrored (", " moved (",
                               " detail changed ("}) {
        EXPECT_NE(listing.find(change), std::string::npos) << change;
    }
    // Three counts in two orientations take six of the eight pictures. The two easy ones checked
    // below take the rest, so each kind occurs exactly once.
    for (int count : {5, 7, 10}) {
        for (int orientation : {0, 1}) {
            EXPECT_EQ(kinds.count({count, false, orientation}), 1U) << count << " differences, orientation " << orientation;
        }
    }
    // Counting in a set gives 0 or 1, so a sum of 2 means one easy picture in each orientation.
    EXPECT_EQ(kinds.count({EASY_DIFFERENCES, true, 0}) + kinds.count({EASY_DIFFERENCES, true, 1}), 2U);
}

// Generates one picture into a fresh folder and returns its files' contents.
std::map<std::string, std::string> GenerateOne(std::uint64_t seed, const PicturePlan& plan) {
    TempFolder folder;
    const PictureGenerator generator(folder.Path(), seed);
    PictureReport report;
    std::string error;
    // An ASSERT can't be used here, as it returns without a value and this function returns a map.
    EXPECT_TRUE(generator.Generate(plan, report, error)) << error;
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (entry.is_regular_file()) {
            // Keyed by the path relative to the folder, so that runs in different temporary
            // folders can be compared.
            files[std::filesystem::relative(entry.path(), folder.Path()).string()] = ReadFile(entry.path());
        }
    }
    return files;
}

TEST(Generate, SameSeedGivesTheSameFilesAndAnotherSeedOthers) {
    const PicturePlan plan = testing::OnePicture(4, 5, Orientation::Vertical, 1);
    const auto first = GenerateOne(11, plan);
    const auto again = GenerateOne(11, plan);
    const auto other = GenerateOne(12, plan);
    // The description, the atlas and the two images.
    ASSERT_EQ(first.size(), 4U);
    // Compares file names and bytes alike, so a time stamp or a random name in any of the files
    // would fail.
    EXPECT_EQ(first, again);
    // Looks at the image itself, since the file names depend on the picture's number and stay the
    // same for any seed.
    EXPECT_NE(first.at("Pictures/Images/Diff_4/Diff_4_1.jpg"), other.at("Pictures/Images/Diff_4/Diff_4_1.jpg"));
}

TEST(Generate, EasyPictureHasLargePlainDifferences) {
    TempFolder folder;
    PicturePlan plan = testing::OnePicture(2, EASY_DIFFERENCES, Orientation::Horizontal, 0);
    plan.easy = true;
    PictureReport report;
    std::string error;
    ASSERT_TRUE(PictureGenerator(folder.Path(), 5).Generate(plan, report, error)) << error;
    ASSERT_EQ(report.differences.size(), static_cast<std::size_t>(EASY_DIFFERENCES));
    for (const auto& d : report.differences) {
        // 2500 pixels are as much as a square of 50 by 50. What counts is the change that can be
        // seen, not the size of the stored area.
        EXPECT_GE(d.visiblePixels, 2500) << d.Describe();
        // Mirrored, moved and detail changes are left out, being harder to spot than a whole
        // object that comes, goes, or changes colour or size.
        EXPECT_TRUE(d.kind == DifferenceKind::Removed || d.kind == DifferenceKind::Added ||
                    d.kind == DifferenceKind::Recoloured || d.kind == DifferenceKind::Resized)
            << d.Describe();
    }
    const auto record = PictureRecord::Parse(ReadFile(folder.Path() / PictureAddresses::Json("Diff_2")), error);
    ASSERT_TRUE(record) << error;
    EXPECT_TRUE(record->easy);
}

TEST(CataloguePlan, HoldsEveryKindInBothOrientationsAndRotatesThemes) {
    const auto plans = PlanCatalogue(MIN_CATALOGUE, AllThemes().size());
    std::map<std::pair<int, bool>, std::set<Orientation>> orientations;
    std::set<std::size_t> themes;
    for (const auto& plan : plans) {
        // Planned kinds are keyed by count and easy flag, and each collects the orientations it is
        // seen in.
        orientations[{plan.differences, plan.easy}].insert(plan.orientation);
        themes.insert(plan.theme);
    }
    // The kinds are 5, 7 and 10 differences and the easy one.
    EXPECT_EQ(orientations.size(), 4U);
    for (const auto& [kind, seen] : orientations) {
        EXPECT_EQ(seen.size(), 2U) << kind.first << (kind.second ? " easy" : "");
    }
    // The smallest catalogue has 8 pictures and there are at least 8 themes, so this holds only if
    // each picture gets a theme of its own. Adding a ninth theme calls for a larger smallest
    // catalogue.
    EXPECT_EQ(themes.size(), AllThemes().size());
    EXPECT_GE(AllThemes().size(), 8U);
}

struct StoredCase {
    // In image pixels with the origin at the top left and y down. The angle is in radians and
    // grows clockwise on screen.
    RotatedRect pixels;
    // Its number and shape are not compared. The test checks the ones it passes to FromPixels
    // instead.
    StoredPoint expected;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.expected.centreX << "," << c.expected.centreY; }

class StoredForm : public ::testing::TestWithParam<StoredCase> {};

// Fractions of the image size, origin bottom-left with y up, degrees counter-clockwise.
TEST_P(StoredForm, ConvertsImagePixelsBothWays) {
    const auto& c = GetParam();
    // First case: 320 / 1280 = 0.25 across and 1 - 240 / 960 = 0.75 up, with a size of 128 / 1280
    // = 0.1 by 96 / 960 = 0.1.
    const StoredPoint stored = StoredPoint::FromPixels(c.pixels, 1280, 960, 3, Shape::Circle);
    EXPECT_NEAR(stored.centreX, c.expected.centreX, 1e-6);
    EXPECT_NEAR(stored.centreY, c.expected.centreY, 1e-6);
    EXPECT_NEAR(stored.width, c.expected.width, 1e-6);
    EXPECT_NEAR(stored.height, c.expected.height, 1e-6);
    // Flipping the y axis reverses the sense of rotation, so the angle changes its sign as well as
    // its unit.
    EXPECT_NEAR(stored.rotation, c.expected.rotation, 1e-4);
    EXPECT_EQ(stored.number, 3);
    EXPECT_EQ(stored.shape, Shape::Circle);
    // The way back needs the same image size, since the stored form holds fractions only.
    const RotatedRect back = stored.ToPixels(1280, 960);
    EXPECT_NEAR(back.centre.x, c.pixels.centre.x, 1e-3);
    EXPECT_NEAR(back.centre.y, c.pixels.centre.y, 1e-3);
    EXPECT_NEAR(back.angle, c.pixels.angle, 1e-6);
}

// The last case puts the centre on the bottom-right corner of the image, stored as (1, 0), and a
// turn of minus a quarter circle, stored as 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredForm,
    ::testing::Values(
        // Upper-left quarter of the image: y near the top is near 1 in the stored form.
        StoredCase{{{320.0, 240.0}, 128.0, 96.0, 0.0}, {0.25, 0.75, 0.1, 0.1, 0, Shape::Rectangle, 0.0}},
        // Turned clockwise on screen by 30 degrees: -30 degrees counter-clockwise.
        StoredCase{{{640.0, 720.0}, 256.0, 48.0, 0.5235987755982988}, {0.5, 0.25, 0.2, 0.05, 0, Shape::Rectangle, -30.0}},
        StoredCase{{{1280.0, 960.0}, 64.0, 192.0, -1.5707963267948966}, {1.0, 0.0, 0.05, 0.2, 0, Shape::Rectangle, 90.0}}));

TEST(RotatedRect, OverlapFollowsTheTurnedShapesNotTheirBounds) {
    // An eighth of a circle in radians, which is 45 degrees. It turns the square into a diamond
    // whose corners lie on the axes at 50 * 1.414 = 70.7.
    const double quarter = 0.7853981633974483;
    const RotatedRect a{{0.0, 0.0}, 100.0, 100.0, quarter};
    // Its bounds reach 70.7 on both axes; a square whose corner sits at (55, 55) misses the diamond.
    const RotatedRect corner{{75.0, 75.0}, 40.0, 40.0, 0.0};
    EXPECT_FALSE(a.Overlaps(corner));
    EXPECT_TRUE(a.Overlaps(corner, 40.0));
    EXPECT_FALSE(a.Overlaps(corner, 20.0));
    // Its left edge is at x = 40, well inside the diamond's corner at 70.7.
    EXPECT_TRUE(a.Overlaps({{60.0, 0.0}, 40.0, 40.0, 0.0}));
    // Inside, as the sum of 70 is just below 70.7. The next point was a corner of the square
    // before its turn, but its sum of 100 puts it outside.
    EXPECT_TRUE(a.Contains({0.0, 70.0}));
    EXPECT_FALSE(a.Contains({50.0, 50.0}));
}

} // namespace
} // namespace twinspot::content

namespace twinspot::content {
namespace {

// Ten differences asked of the underwater theme, where fish crowd the scene: the rules that keep a picture
// fair still hold, and the index and the sheets describe it.
TEST(Generate, CrowdedPictureKeepsItsDifferencesApartAndVaried) {
    TempFolder folder;
    testing::GeneratePictures(folder.Path(), {testing::OnePicture(1, 10, Orientation::Horizontal, 3)});
    PictureMeasures measures;
    EXPECT_THAT(Linter(folder.Path()).CheckPicture("Diff_1", &measures), ::testing::IsEmpty());
    // Stops the test if the generator settled for fewer differences than were asked for.
    ASSERT_EQ(measures.differences.size(), 10U);
    for (const auto& m : measures.differences) {
        EXPECT_EQ(m.creditedElsewhere, 0);
        EXPECT_GE(m.lightnessStep, MIN_LIGHTNESS_STEP);
    }
    std::string error;
    const auto index = CatalogueIndex::Parse(ReadFile(folder.Path() / CatalogueIndex::FILE), error);
    ASSERT_TRUE(index) << error;
    const auto& differences = index->pictures.at(0).differences;
    const auto record = PictureRecord::Parse(ReadFile(folder.Path() / "Pictures/Jsons/Diff_1.json"), error);
    ASSERT_TRUE(record) << error;
    std::map<std::string, int> perObject;
    // Two touch diameters, converted from play size to image pixels. With a scale of 0.5 and a
    // diameter of 40, the distance would be 2 * 40 / 0.5 = 160 pixels.
    const double twoTouches = 2.0 * TOUCH_DIAMETER / PlayScale(Orientation::Horizontal, HORIZONTAL_WIDTH, HORIZONTAL_HEIGHT);
    // Entry i of the index and point i of the record describe the same difference, so both files
    // have to keep the same order.
    for (std::size_t i = 0; i < differences.size(); ++i) {
        // Counts before comparing, so the sixth difference on objects of one name fails. At least
        // two kinds of object must therefore share the ten.
        EXPECT_LE(++perObject[differences[i].object], 5) << differences[i].object;
        for (std::size_t j = 0; j < differences.size(); ++j) {
            // An object removed here and one of the same name added there look like a single move.
            // Their areas must lie far enough apart to be touched as two differences. With i as
            // the removal and j running over the whole list, the order in which they are stored
            // doesn't matter.
            const bool move = differences[i].kind == "removed" && differences[j].kind == "added";
            if (move && differences[i].object == differences[j].object) {
                const auto a = record->points[i].ToPixels(HORIZONTAL_WIDTH, HORIZONTAL_HEIGHT);
                const auto b = record->points[j].ToPixels(HORIZONTAL_WIDTH, HORIZONTAL_HEIGHT);
                EXPECT_FALSE(a.Overlaps(b, twoTouches)) << "differences " << i << " and " << j;
            }
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    const auto sheets = folder.Path() / "sheets";
    // The sheets are drawn from the folder generated above, so its index and images must already
    // be in place.
    ASSERT_EQ(RunContentTool({"sheet", folder.Path().string(), "--out", sheets.string()}, out, err), 0) << err.str();
    // The picture may have been handed on to the next theme; its sheet is named after the theme it has.
    std::string theme = index->pictures.at(0).theme;
    // File names have no spaces: a theme called "deep sea" would be looked for as
    // sheet_deep_sea.png.
    std::replace(theme.begin(), theme.end(), ' ', '_');
    for (const std::string& file : {std::string("sheet.png"), "sheet_" + theme + ".png"}) {
        ASSERT_TRUE(std::filesystem::exists(sheets / file)) << file;
        // A file that exists may still be empty or nearly blank, and such an image would compress
        // to far less than this.
        EXPECT_GT(std::filesystem::file_size(sheets / file), 10000U) << file;
    }
}

} // namespace
} // namespace twinspot::content
