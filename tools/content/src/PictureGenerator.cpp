/*
 * Turns a picture plan into two images, an atlas and a description on disk, retrying with new
 * random numbers until the result passes the linter. Generate runs the attempts and keeps the time
 * and the last error, while Attempt does one full pass: compose a scene, derive the changed pair,
 * render, write and check. The files must be written before the check, because the measuring is
 * done on them. A successful pass fills the report, from which IndexEntry then builds the
 * catalogue entry.
 */
#include "PictureGenerator.h"

#include <algorithm>
#include <chrono>

#include "Canvas.h"
#include "DifferenceMaker.h"
#include "JpegCodec.h"
#include "Linter.h"
#include "ObjectPainter.h"
#include "PlaySize.h"
#include "Scene.h"
#include "TextFile.h"

namespace twinspot::content {

namespace {

// Quality 58 keeps the 1,000-picture catalogue under 150 MB (about 64 KB an image) with every check
// passing; the flat, outlined drawings show no blocking at play size.
constexpr int JPEG_QUALITY = 58;
constexpr int MAX_ATTEMPTS = 40;
// 40 / 4 gives 10 attempts for each theme, so a plan can pass through up to four themes before it
// fails.
constexpr int THEME_ATTEMPTS = MAX_ATTEMPTS / 4;

}  // namespace

// Meant for a report filled by a successful Generate, with the same plan. Differences and measures
// are paired by position, so both lists must be in the same order; the loop stops at the end of
// the shorter one.
CatalogueIndex::Picture PictureReport::IndexEntry(const PicturePlan& plan) const {
    CatalogueIndex::Picture picture{PictureAddresses::Id(plan.number), theme, layout, plan.orientation, plan.easy, measures.difficulty, {}};
    for (std::size_t k = 0; k < differences.size() && k < measures.differences.size(); ++k) {
        const Difference& d = differences[k];
        const ChangeMeasure& m = measures.differences[k];
        picture.differences.push_back({static_cast<int>(k), NameOf(d.kind), InfoOf(d.object).name, m.diameter,
                                       m.lightnessStep, m.deltaE, m.clutter});
    }
    return picture;
}

PictureGenerator::PictureGenerator(std::filesystem::path root, std::uint64_t seed) : _root(std::move(root)), _seed(seed) {}

bool PictureGenerator::Generate(const PicturePlan& plan, PictureReport& report, std::string& error) const {
    const auto start = std::chrono::steady_clock::now();
    report.number = plan.number;

    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        report.attempts = attempt + 1;
        if (Attempt(plan, attempt, report, error)) {
            report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return true;
        }
    }
    // The old text of error is read before the new one replaces it, so the message still carries
    // the reason of the last attempt.
    error = PictureAddresses::Id(plan.number) + ": no valid picture after " + std::to_string(MAX_ATTEMPTS) +
            " attempts (last problem: " + error + ")";
    return false;
}

// On failure it returns false with a reason in error. The theme in the report may already have
// changed by then, but the differences and measures are set on success alone.
bool PictureGenerator::Attempt(const PicturePlan& plan, int attempt, PictureReport& report, std::string& error) const {
    const bool horizontal = plan.orientation == Orientation::Horizontal;
    const int width = horizontal ? HORIZONTAL_WIDTH : VERTICAL_WIDTH;
    const int height = horizontal ? HORIZONTAL_HEIGHT : VERTICAL_HEIGHT;
    // A theme whose scene keeps failing (a crowd of one kind, say) hands the picture to the next theme
    // after a quarter of the attempts, so that the catalogue is always complete.
    const auto& themes = AllThemes();
    // With plan.theme = 3, attempt 25 gives 3 + 25 / 10 = 5, and the remainder wraps past the last
    // theme to the first.
    const Theme& theme = themes[(plan.theme + static_cast<std::size_t>(attempt / THEME_ATTEMPTS)) % themes.size()];
    report.theme = theme.name;
    // The second number differs for each picture and attempt, since attempts stay below 64:
    // picture 2 at attempt 5 gives 133, and picture 3 starts at 192. The same seed and plan thus
    // repeat the same choices. Raising MAX_ATTEMPTS above 64 would make neighbouring pictures
    // share numbers.
    Random random(_seed, static_cast<std::uint64_t>(plan.number) * 64U + static_cast<std::uint64_t>(attempt));

    // Easy pictures have fewer, larger objects, so that every difference is big and plain.
    const double sizeScale = plan.easy ? 1.35 : 1.0;
    const SceneComposer composer(theme, width, height, sizeScale);
    // Easy pictures have fewer objects; pictures with many differences get a few more.
    int objects = random.Int(theme.minObjects, theme.maxObjects);
    // For an easy picture 20 objects become 13, by whole-number division. Otherwise 8 differences
    // add 4 objects, and 6 or fewer add none.
    objects = plan.easy ? objects * 2 / 3 : objects + 2 * std::max(0, plan.differences - 6);
    const Scene scene = composer.Compose(random, objects);
    const DifferenceRules rules{plan.differences, plan.easy, MinAreaSide(plan.orientation, width, height),
                                PlayScale(plan.orientation, width, height)};
    const auto pair = DifferenceMaker(composer, rules).Make(scene, random);
    if (!pair) {
        error = "the scene had too few objects for " + std::to_string(plan.differences) + " differences";
        return false;
    }
    // Differences are numbered from the top of the picture down.
    std::vector<Difference> differences = pair->differences;
    // This order fixes the index stored with each point and in the catalogue entry. Differences at
    // the same height keep the order in which they were made.
    std::stable_sort(differences.begin(), differences.end(),
                     [](const Difference& a, const Difference& b) { return a.area.centre.y < b.area.centre.y; });

    Canvas canvas(width, height);
    const std::string id = PictureAddresses::Id(plan.number);
    SpriteAtlas atlas{id, {}};
    const Scene* scenes[2] = {&pair->first, &pair->second};
    for (int which = 1; which <= 2; ++which) {
        scenes[which - 1]->Render(canvas);
        const std::string file = PictureAddresses::ImageFile(id, which);
        std::error_code created;
        // Succeeds without an error if the folder already exists, as it does on a repeated
        // attempt.
        std::filesystem::create_directories((_root / file).parent_path(), created);
        if (created) {
            error = "cannot create " + (_root / file).parent_path().string() + ": " + created.message();
            return false;
        }
        if (!JpegCodec::Write(_root / file, canvas.ToRgb(), JPEG_QUALITY, error)) {
            return false;
        }
        atlas.sprites.push_back({PictureAddresses::ImageName(id, which),
                                 PictureAddresses::ImageName(id, which) + ".jpg", width, height});
    }
    PictureRecord record;
    record.id = id;
    record.easy = plan.easy;
    record.orientation = plan.orientation;
    record.image1Path = PictureAddresses::ImageName(id, 1);
    record.image2Path = PictureAddresses::ImageName(id, 2);
    for (std::size_t i = 0; i < differences.size(); ++i) {
        record.points.push_back(
            StoredPoint::FromPixels(differences[i].area, width, height, static_cast<int>(i), differences[i].shape));
    }
    // A first version of the description, still without the measured difficulty, goes to disk
    // because the check below looks the picture up by its id.
    if (!WriteTextFile(_root / PictureAddresses::Atlas(id), atlas.ToJson()) ||
        !WriteTextFile(_root / PictureAddresses::Json(id), record.ToJson())) {
        error = "cannot write the description of " + id;
        return false;
    }
    // The difficulty is measured on the written images, then stored with the description.
    PictureMeasures measures;
    // One issue is enough to reject the attempt, and the first one becomes the reason given.
    const auto issues = Linter(_root, 1).CheckPicture(id, &measures, false);
    if (!issues.empty()) {
        error = issues.front().Text();
        return false;
    }
    record.difficulty = measures.difficulty;
    // Replaces the first version now that the difficulty is known; the images and the atlas stay
    // as they were checked.
    if (!WriteTextFile(_root / PictureAddresses::Json(id), record.ToJson())) {
        error = "cannot write the description of " + id;
        return false;
    }
    // Moved last, because the points above are built from the same list.
    report.differences = std::move(differences);
    report.measures = std::move(measures);
    return true;
}

}  // namespace twinspot::content
