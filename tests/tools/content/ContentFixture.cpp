/*
 * Builds small content folders for the tests and moves whole files between disk and strings.
 * GeneratePictures runs the generator plan by plan, gathering numbers and index entries, and
 * writes both lists once all pictures exist.
 */
#include "ContentFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PictureGenerator.h"
#include "PictureRecord.h"

namespace twinspot::content::testing {

void GeneratePictures(const std::filesystem::path& root, const std::vector<PicturePlan>& plans) {
    const PictureGenerator generator(root, 7);
    std::string numbers;
    CatalogueIndex index;
    for (const auto& plan : plans) {
        PictureReport report;
        std::string error;
        // A failure returns from this function only, before the lists are written. The calling
        // test is marked failed but runs on.
        ASSERT_TRUE(generator.Generate(plan, report, error)) << error;
        // Plans numbered 1 and 3 give "1, 3", ready to stand between the brackets of a JSON array.
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(plan.number);
        index.pictures.push_back(report.IndexEntry(plan));
    }
    WriteFile(root / "config" / "Pictures.json", "{\"pictures\": [" + numbers + "]}\n");
    WriteFile(root / CatalogueIndex::FILE, index.ToJson());
}

// Fields not set here keep PicturePlan's defaults. A test that wants an easy picture sets that
// flag on the result.
PicturePlan OnePicture(int number, int differences, Orientation orientation, std::size_t theme) {
    PicturePlan plan;
    plan.number = number;
    plan.differences = differences;
    plan.orientation = orientation;
    plan.theme = theme;
    return plan;
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps image bytes and line ends unchanged. A file that can't be opened reads as
    // an empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // An output stream creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

} // namespace twinspot::content::testing
