/*
 * Damages copies of one generated picture set in a single way each and checks that the content
 * linter reports the damage in the expected words. GoldenPicture draws the set on first use. The
 * parameterised test copies it into a fresh folder, lets the case's damage function edit the files
 * there, runs the lint command and compares its error stream and exit code. Because the golden
 * folder is shared between tests, a damage function may write only below the root it is given.
 * Separate tests cover the undamaged set, a level configuration the catalogue cannot satisfy and a
 * folder that does not exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "ContentTool.h"
#include "JpegCodec.h"
#include "Linter.h"
#include "PictureRecord.h"

namespace twinspot::content {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// One picture with seven differences, generated once per test program and copied for every case.
const std::filesystem::path& GoldenPicture() {
    // Static, so that the returned reference stays valid after the call and the drawn files are
    // there for later tests.
    static TempFolder folder;
    // The initialiser of a local static runs once, on the first call, so hanging the drawing on
    // this flag keeps later calls cheap. It has to follow the folder it draws into.
    static const bool made = [] {
        // The leading 1 becomes the name Diff_1, and the 7 gives differences numbered 0 to 6. The
        // cases below rely on both when they index "Points" and spell out messages.
        testing::GeneratePictures(folder.Path(), {testing::OnePicture(1, 7, Orientation::Horizontal, 3)});
        return true;
    }();
    (void)made;
    return folder.Path();
}

// Relative to a content root, so it has to be joined to a folder before use.
const std::string JSON = "Pictures/Jsons/Diff_1.json";

// Parsing throws on malformed text, so this suits only a description that is still valid JSON.
nlohmann::json ReadPicture(const std::filesystem::path& root) { return nlohmann::json::parse(ReadFile(root / JSON)); }
// Replaces the description alone. The index and the images keep their old state, so an edit may
// cause further issues beside the one a case looks for.
void WritePicture(const std::filesystem::path& root, const nlohmann::json& doc) { WriteFile(root / JSON, doc.dump(1)); }

// Goes through the command's entry point instead of the Linter class, so that the exit code is
// tested too. Only the error stream is returned, because the issues are expected there; normal
// output is dropped.
std::string RunLint(const std::filesystem::path& root, int& exitCode) {
    std::ostringstream out;
    std::ostringstream err;
    exitCode = RunContentTool({"lint", root.string()}, out, err);
    return err.str();
}

// The baseline for the broken cases: if the untouched set already had issues, a message found
// there could not be put down to the damage.
TEST(Lint, GeneratedPictureIsClean) {
    EXPECT_THAT(Linter(GoldenPicture()).CheckAll(), ::testing::IsEmpty());
}

// Moves a difference's area to a place where the images are equal and no other area lies.
void ShiftArea(const std::filesystem::path& root, int number) {
    // The description is held twice: as JSON, which is edited and written back, and as a parsed
    // record, which supplies the geometry for the overlap test.
    auto doc = ReadPicture(root);
    std::string error;
    const auto record = PictureRecord::Parse(doc.dump(), error);
    ASSERT_TRUE(record) << error;
    // A reference into the document, so the later assignment changes what gets written. The number
    // serves as an array index, which works because the generated points are stored in the order
    // of their numbers.
    auto& point = doc["Points"][static_cast<std::size_t>(number)];
    const double w = point["Width"].get<double>();
    const double h = point["Height"].get<double>();
    // Starting a full height and width from the edges leaves half the area's size as margin. With
    // a width of 0.1 the centres run from 0.1 to at most 0.9, so an unrotated area begins at 0.05
    // at the earliest.
    for (double y = h; y < 1.0 - h; y += 0.02) {
        for (double x = w; x < 1.0 - w; x += 0.02) {
            // A copy of the stored point, so that size and rotation stay as they were and only the
            // centre is tried out.
            StoredPoint moved = record->points[static_cast<std::size_t>(number)];
            moved.centreX = x;
            moved.centreY = y;
            // 1280 by 960 is the size of the generated images. The candidate is enlarged before
            // the test, so that the place found keeps some distance from the other areas.
            const RotatedRect area = moved.ToPixels(1280, 960).Grown(40.0);
            bool clear = true;
            // The list still contains the difference itself at its old place. The area thus also
            // avoids the spot where the images really differ, which is left uncovered and gives
            // the case its second message, a change outside every area.
            for (const auto& other : record->points) {
                clear = clear && !area.Overlaps(other.ToPixels(1280, 960));
            }
            // The first free place in row order is taken and the search ends, so the same picture
            // always gives the same move.
            if (clear) {
                point["Center"] = {{"x", x}, {"y", y}};
                WritePicture(root, doc);
                return;
            }
        }
    }
    // Without this the file would stay unchanged, and the case would fail later with a misleading
    // complaint about the lint report.
    FAIL() << "no free place to move the area to";
}

// Rewrites image `which` of Diff_1 cut to its left `width` columns; with `fixAtlas` the atlas states the
// new size, so that only the mismatch between the two images remains.
void NarrowImage(const std::filesystem::path& root, int which, int width, bool fixAtlas) {
    // Images are counted from 1 in file names, so `which` is 1 or 2 here.
    const auto file = root / ("Pictures/Images/Diff_1/Diff_1_" + std::to_string(which) + ".jpg");
    std::string error;
    const auto image = JpegCodec::Read(file, error);
    ASSERT_TRUE(image) << error;
    // The new width must not exceed the old one, because each row below is read for that many
    // pixels. At three values per pixel, a width of 1200 copies 3600 values per row.
    RgbImage narrow(width, image->height);
    for (int y = 0; y < image->height; ++y) {
        std::copy_n(image->At(0, y), static_cast<std::size_t>(width) * 3U, narrow.At(0, y));
    }
    ASSERT_TRUE(JpegCodec::Write(file, narrow, 90, error)) << error;
    if (fixAtlas) {
        const auto atlasFile = root / "Pictures/Images/Diff_1/Diff_1.spriteatlas";
        auto atlas = nlohmann::json::parse(ReadFile(atlasFile));
        // The atlas array counts from 0 while the file names count from 1: image 2 is sprites[1].
        atlas["sprites"][static_cast<std::size_t>(which - 1)]["width"] = width;
        WriteFile(atlasFile, atlas.dump(1));
    }
}

// One way to break the picture set. The damage function receives the root of a private copy and
// may change or delete what it likes there.
struct BrokenCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    // Parts of messages, each of which must occur somewhere in the report. Their order does not
    // matter, and further messages are allowed.
    std::vector<std::string> expected;
};
// Test names show the case, not its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class LintBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LintBroken, FailsNamingThePictureAndTheDifference) {
    TempFolder folder;
    // The folder already exists, so the contents of the golden set land directly in it. Without
    // the recursive option the subfolders would arrive without their files.
    std::filesystem::copy(GoldenPicture(), folder.Path(), std::filesystem::copy_options::recursive);
    // A fatal assertion inside a damage function leaves only that function, so the lint below
    // still runs and may add failures of its own.
    GetParam().damage(folder.Path());
    int exitCode = 0;
    const std::string report = RunLint(folder.Path(), exitCode);
    // 1 stands for issues found, as opposed to the 2 that a missing folder gives.
    EXPECT_EQ(exitCode, 1);
    for (const auto& text : GetParam().expected) {
        EXPECT_THAT(report, HasSubstr(text));
    }
}

// The last argument turns the case name into the test name. Names must therefore be unique and
// consist of letters and digits, or the framework rejects them.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LintBroken,
    ::testing::Values(
        BrokenCase{"ShiftedArea", [](const auto& root) { ShiftArea(root, 3); }, {"Diff_1: difference 3: the images do not clearly differ inside the area", "Diff_1: the images differ outside every area"}},
        BrokenCase{"MissingImage",
                   [](const auto& root) { std::filesystem::remove(root / "Pictures/Images/Diff_1/Diff_1_2.jpg"); },
                   {"Diff_1: image Pictures/Images/Diff_1/Diff_1_2.jpg is missing"}},
        BrokenCase{"OverlappingAreas",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // Two areas with one centre are certain to overlap. The message is expected
                       // under the lower number, 4, naming 5 as the other.
                       doc["Points"][5]["Center"] = doc["Points"][4]["Center"];
                       WritePicture(root, doc);
                   },
                   {"Diff_1: difference 4: overlaps difference 5"}},
        BrokenCase{"StoredDifficultyDisagreesWithTheImages",
                   [](const auto& root) {
                       nlohmann::json doc = ReadPicture(root);
                       // The expected text stops before the value, because that depends on the
                       // generated picture.
                       doc["Difficulty"] = doc["Difficulty"].get<double>() + 5.0;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: its \"Difficulty\" is"}},
        BrokenCase{"DifficultyMissing",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       doc.erase("Difficulty");
                       WritePicture(root, doc);
                   },
                   {"Diff_1: has no \"Difficulty\""}},
        BrokenCase{"IndexMissing", [](const auto& root) { std::filesystem::remove(root / "Pictures/index.json"); }, {"Pictures/index.json: is missing"}},
        BrokenCase{"IndexWithoutThePicture",
                   [](const auto& root) { WriteFile(root / "Pictures/index.json", "{\"pictures\": []}"); },
                   {"Diff_1: is missing from Pictures/index.json"}},
        BrokenCase{"IndexMisstatesAMeasure",
                   [](const auto& root) {
                       nlohmann::json index = nlohmann::json::parse(ReadFile(root / "Pictures/index.json"));
                       // Only the index is changed, so the description and the images still agree
                       // and the disagreement lies with the index.
                       index["pictures"][0]["differences"][2]["diameter"] = 500.0;
                       WriteFile(root / "Pictures/index.json", index.dump());
                   },
                   {"Diff_1: difference 2: Pictures/index.json gives another number, kind or measure"}},
        BrokenCase{"IndexWithAnUnknownKind",
                   [](const auto& root) {
                       nlohmann::json index = nlohmann::json::parse(ReadFile(root / "Pictures/index.json"));
                       // An unknown kind does not make the index unparsable: the expected message
                       // is the same as for a wrong measure.
                       index["pictures"][0]["differences"][0]["kind"] = "teleported";
                       WriteFile(root / "Pictures/index.json", index.dump());
                   },
                   {"Diff_1: difference 0: Pictures/index.json gives another number, kind or measure"}},
        BrokenCase{"IndexMalformed", [](const auto& root) { WriteFile(root / "Pictures/index.json", "{\"pictures\": [{}]}"); }, {"Pictures/index.json: does not parse: picture 0: key \"id\""}},
        BrokenCase{"DuplicateNumber",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // The numbers become 0, 1, 2, 3, 4, 5, 2, so one edit has to give two
                       // messages: 2 is used twice and 6 is gone.
                       doc["Points"][6]["Number"] = 2;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: difference 2: the number is used 2 times", "Diff_1: no difference has the number 6"}},
        BrokenCase{"AreaTooSmall",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // 0.02 of 1280 pixels is the 25.6 in the expected text.
                       doc["Points"][1]["Width"] = 0.02;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: difference 1: the area is 25.6x"}},
        // 120 image pixels play at 82.5 units in the 660-unit-high element: under 1.5 touch diameters.
        BrokenCase{"AreaUnderOneAndAHalfTouchDiameters",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // The scale is 660 / 960 = 0.6875 units per pixel, so 120 pixels give 82.5
                       // units. The limit of 128.3 pixels in the message is about 88.2 units.
                       doc["Points"][1]["Width"] = 120.0 / 1280.0;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: difference 1: the area is 120.0x", "smaller than 128.3 on a side"}},
        BrokenCase{"UnparsableDescription", [](const auto& root) { WriteFile(root / JSON, "{\"Id\": \"Diff_1\""); }, {"Diff_1: Pictures/Jsons/Diff_1.json does not parse"}},
        BrokenCase{"WrongKeyType",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // The text is still valid JSON, so this reaches the check of key types,
                       // which has to name the point and the key.
                       doc["Points"][0]["Rotation"] = "none";
                       WritePicture(root, doc);
                   },
                   {"Diff_1: Pictures/Jsons/Diff_1.json does not parse: point 0: key \"Rotation\" has the wrong type"}},
        BrokenCase{"ConfiguredPictureMissing",
                   [](const auto& root) { WriteFile(root / "config/Pictures.json", "{\"pictures\": [1, 42]}"); },
                   {"Diff_42: is configured but Pictures/Jsons/Diff_42.json does not exist"}},
        BrokenCase{"ImagesDifferInSize", [](const auto& root) { NarrowImage(root, 2, 1200, true); }, {"Diff_1: the two images differ in size"}},
        BrokenCase{"ImageSizeNotTheAtlasSize", [](const auto& root) { NarrowImage(root, 1, 1000, false); }, {"Diff_1: image Diff_1_1.jpg is 1000x960, the atlas says 1280x960"}},
        BrokenCase{"WrongOrientation",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // 0 is read as Vertical, as the message shows, while the images are wider
                       // than they are high.
                       doc["Orientation"] = 0;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: the images do not match the orientation Vertical"}},
        BrokenCase{"IdIsNotTheFileName",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // The file keeps its name, and the message still starts with Diff_1: issues
                       // are filed under the file name, not under the stored id.
                       doc["Id"] = "Diff_2";
                       WritePicture(root, doc);
                   },
                   {"Diff_1: its \"Id\" is \"Diff_2\", not the file name"}},
        BrokenCase{"AreaPastTheEdge",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // The centre stays inside, 12.8 pixels from the right edge, so an unrotated
                       // area wider than 25.6 pixels sticks out.
                       doc["Points"][2]["Center"]["x"] = 0.99;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: difference 2: the area reaches outside the image"}},
        BrokenCase{"AreaOutsideTheImage",
                   [](const auto& root) {
                       auto doc = ReadPicture(root);
                       // Here the centre itself lies half an image height below the picture, so
                       // both messages are due: outside, and reaching outside.
                       doc["Points"][2]["Center"]["y"] = 1.5;
                       WritePicture(root, doc);
                   },
                   {"Diff_1: difference 2: the area lies outside the image",
                    "Diff_1: difference 2: the area reaches outside the image"}},
        BrokenCase{"ImageNotAJpeg",
                   [](const auto& root) { WriteFile(root / "Pictures/Images/Diff_1/Diff_1_1.jpg", "not a picture"); },
                   {"Diff_1: image Diff_1_1.jpg cannot be read"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

TEST(Lint, LevelBalanceNeedingMorePicturesThanTheCatalogueHasFails) {
    TempFolder folder;
    std::filesystem::copy(GoldenPicture(), folder.Path(), std::filesystem::copy_options::recursive);
    // The golden set holds one picture with seven differences, and this level asks for two in a
    // single round.
    WriteFile(folder.Path() / "config/Levels.json",
              R"({"repeatAfter": 0, "levels": [{"rounds": [{"pictureCount": 2, "differenceCount": 7, "time": 60}]}]})");
    int exitCode = 0;
    // RunLint fills in the exit code, so this statement has to come before the check of it.
    EXPECT_THAT(RunLint(folder.Path(), exitCode),
                HasSubstr("level 0 needs 2 normal pictures with 7 differences, the catalogue has 1"));
    EXPECT_EQ(exitCode, 1);
}

TEST(Lint, MissingFolderIsABadArgument) {
    int exitCode = 0;
    // The report is ignored, since only the exit code matters: 2 tells a bad argument from a lint
    // that ran and found issues, which gives 1.
    RunLint("/nonexistent/twinspot/content", exitCode);
    EXPECT_EQ(exitCode, 2);
}

} // namespace
} // namespace twinspot::content
