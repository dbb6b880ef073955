/*
 * Checks a picture catalogue on disk against its images, configuration and index, and gathers the
 * findings as LintIssue entries. CheckAll drives the run: it reads the configured numbers,
 * collects the ids of the descriptions in the Jsons folder and calls CheckPicture for them in
 * parallel. CheckPicture goes from description to atlas to images and hands the decoded pair to
 * CompareImages, whose measures also yield the difficulty. CheckIndex needs the measures of the
 * whole catalogue, so it runs after that; it compares them with the index and sums them into
 * CatalogueMeasures, which Text prints.
 */
#include "Linter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "CatalogueIndex.h"
#include "Difference.h"
#include "JpegCodec.h"
#include "Luma.h"
#include "LocalisationLint.h"
#include "MapLint.h"
#include "ParallelFor.h"
#include "PlaySize.h"
#include "TextFile.h"

namespace twinspot::content {

namespace {

// Inside an area at least this many pixels must change by a clear luma step.
constexpr int MIN_VISIBLE_PIXELS = 150;
// The larger of the two limits applies. They meet at 7500 pixels: an area of 5000 pixels still
// needs 150 changed ones, an area of 20000 needs 400.
constexpr double MIN_VISIBLE_FRACTION = 0.02;
// Outside the areas, JPEG blocks that share pixels with a change may differ slightly; 16x16 blocks
// with chroma subsampling reach at most this far from an area.
constexpr double NOISE_REACH = 18.0;
// An 8x8 cell outside every area differs when its mean luma step exceeds this or when a few of its
// pixels step clearly.
constexpr double CELL_MEAN_STEP = 4.0;
// Catches small sharp changes that the mean hides: three pixels stepping by 40 in an otherwise
// equal cell of 64 give a mean of only 1.9.
constexpr int CELL_CLEAR_STEP = 40;
constexpr int CELL_CLEAR_PIXELS = 3;
constexpr int CELL = 8;
// Limits the messages per picture; CompareImages adds one more line with the number of places left
// out.
constexpr std::size_t MAX_OUTSIDE_REPORTS = 4;
// The stored difficulty and the index's figures are rounded; what lint measures may differ by this much.
constexpr double DIFFICULTY_TOLERANCE = 0.11;
// Applies to diameter, lightness step, deltaE and clutter. Difficulties in the index are compared
// with DIFFICULTY_TOLERANCE instead.
constexpr double INDEX_TOLERANCE = 0.02;

// Reads three consecutive bytes, so p must point at the first channel of a pixel.
int LumaOf(const std::uint8_t* p) { return Luma(p[0], p[1], p[2]); }

// For messages only. The checks compare unrounded values, so a step of 7.96 can miss a limit of
// 8.0 and still be printed as 8.0.
std::string Round1(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Has three outcomes. No value means the file could not be read, which CheckAll reports; an empty
// list can mean malformed JSON, already reported here; otherwise the list holds the integers
// found.
std::optional<std::vector<int>> ConfiguredPictures(const std::filesystem::path& root, std::vector<LintIssue>& issues) {
    const auto text = ReadTextFile(root / "config" / "Pictures.json");
    if (!text) {
        return std::nullopt;
    }
    // The last argument turns off exceptions, so a syntax error comes back as a discarded value
    // and is tested below.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: contains must succeed before the const operator[] is used, which has no
    // defined result for a missing key.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_array()) {
        issues.push_back({"config/Pictures.json", -1, "is not an object with a \"pictures\" array"});
        return std::vector<int>{};
    }
    std::vector<int> numbers;
    for (const auto& n : doc["pictures"]) {
        // A number written as 3.0 is a float to the parser and is rejected too. The remaining
        // numbers are still used.
        if (!n.is_number_integer()) {
            issues.push_back({"config/Pictures.json", -1, "holds a picture number that is not an integer"});
            continue;
        }
        numbers.push_back(n.get<int>());
    }
    return numbers;
}

}  // namespace

// A negative difference stands for the picture or file as a whole and is left out: "a", 2 and "m"
// give "a: difference 2: m", while "a", -1 and "m" give "a: m".
std::string LintIssue::Text() const {
    std::string text = picture;
    if (difference >= 0) {
        text += ": difference " + std::to_string(difference);
    }
    return text + ": " + message;
}

Linter::Linter(std::filesystem::path root, unsigned threads) : _root(std::move(root)), _threads(threads) {}

// Compares two decoded images in three passes: inside the areas, outside them, and as a player
// sees the changes. Both must have the same size, because width and height are taken from the
// first alone; CheckPicture makes sure of that. The areas and the returned measures follow the
// order of record.points, so one index serves all three.
std::vector<ChangeMeasure> Linter::CompareImages(const PictureRecord& record, const RgbImage& first,
                                                 const RgbImage& second, std::vector<LintIssue>& issues) {
    const int w = first.width;
    const int h = first.height;
    std::vector<RotatedRect> areas;
    for (const auto& p : record.points) {
        areas.push_back(p.ToPixels(w, h));
    }
    // Inside: clear change. Positions are pixel centres in the y-down frame of the image rows.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto b = areas[i].Bounds();
        int visible = 0;
        int inside = 0;
        // Visits the pixels of the area's bounding box, clipped to the image, and leaves the exact
        // test to Contains. Bounds of 10.4 to 20.2 give 10 up to and including 20.
        for (int y = std::max(0, static_cast<int>(b[1])); y < std::min(h, static_cast<int>(std::ceil(b[3]))); ++y) {
            for (int x = std::max(0, static_cast<int>(b[0])); x < std::min(w, static_cast<int>(std::ceil(b[2]))); ++x) {
                if (!areas[i].Contains({x + 0.5, y + 0.5})) {
                    continue;
                }
                ++inside;
                if (std::abs(LumaOf(first.At(x, y)) - LumaOf(second.At(x, y))) >= VISIBLE_LUMA_STEP) {
                    ++visible;
                }
            }
        }
        // As the limit is never under 150, an area with fewer pixels than that inside the image
        // cannot pass, even if all of them change. Areas with no pixel inside get a message of
        // their own.
        const double needed = std::max(static_cast<double>(MIN_VISIBLE_PIXELS), MIN_VISIBLE_FRACTION * inside);
        if (inside == 0) {
            issues.push_back({record.id, record.points[i].number, "the area lies outside the image"});
        } else if (visible < needed) {
            issues.push_back({record.id, record.points[i].number,
                              "the images do not clearly differ inside the area (" + std::to_string(visible) + " of " +
                                  std::to_string(inside) + " pixels change, " +
                                  std::to_string(static_cast<int>(needed)) + " needed)"});
        }
    }
    // Outside: equal up to compression noise.
    std::vector<std::uint8_t> near(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // Marks the pixels of each grown area in a row-major mask of one byte per pixel. The pass
    // below asks this mask instead of testing each pixel against each area.
    for (const auto& area : areas) {
        const RotatedRect grown = area.Grown(NOISE_REACH);
        const auto b = grown.Bounds();
        for (int y = std::max(0, static_cast<int>(b[1])); y < std::min(h, static_cast<int>(std::ceil(b[3]))); ++y) {
            for (int x = std::max(0, static_cast<int>(b[0])); x < std::min(w, static_cast<int>(std::ceil(b[2]))); ++x) {
                if (grown.Contains({x + 0.5, y + 0.5})) {
                    near[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 1;
                }
            }
        }
    }
    std::vector<std::array<int, 4>> regions;
    // The grid starts at the top-left corner and cells at the right and bottom edges are cut
    // short: with a width of 20 the third cell spans 16 to 20. This is why pixels are counted and
    // not taken as 64.
    for (int cy = 0; cy < h; cy += CELL) {
        for (int cx = 0; cx < w; cx += CELL) {
            int sum = 0;
            int clear = 0;
            int pixels = 0;
            bool skip = false;
            // One marked pixel rules out the whole cell, since its sums would mix in allowed
            // noise. The break leaves only the inner loop; the skip test in this condition ends
            // the outer one.
            for (int y = cy; y < std::min(h, cy + CELL) && !skip; ++y) {
                for (int x = cx; x < std::min(w, cx + CELL); ++x) {
                    if (near[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] != 0) {
                        skip = true;
                        break;
                    }
                    const int step = std::abs(LumaOf(first.At(x, y)) - LumaOf(second.At(x, y)));
                    sum += step;
                    clear += step >= CELL_CLEAR_STEP ? 1 : 0;
                    ++pixels;
                }
            }
            if (skip || pixels == 0) {
                continue;
            }
            // The cast keeps the fraction: a sum of 300 over 64 pixels is 4.69 and exceeds the
            // limit of 4, while integer division would give 4 and pass.
            if (static_cast<double>(sum) / pixels > CELL_MEAN_STEP || clear >= CELL_CLEAR_PIXELS) {
                const std::array<int, 4> cell{cx, cy, std::min(w, cx + CELL), std::min(h, cy + CELL)};
                bool merged = false;
                // Joins the cell to the first region at most one cell width away, so a change
                // spread over many cells gives few messages. A region ending at x = 8 takes a cell
                // starting at 16 but not one starting at 24. Regions are not joined to each other
                // later, so their number counts boxes, not separate changes.
                for (auto& r : regions) {
                    if (cell[0] <= r[2] + CELL && cell[2] >= r[0] - CELL && cell[1] <= r[3] + CELL && cell[3] >= r[1] - CELL) {
                        r = {std::min(r[0], cell[0]), std::min(r[1], cell[1]), std::max(r[2], cell[2]), std::max(r[3], cell[3])};
                        merged = true;
                        break;
                    }
                }
                if (!merged) {
                    regions.push_back(cell);
                }
            }
        }
    }
    for (std::size_t i = 0; i < regions.size() && i < MAX_OUTSIDE_REPORTS; ++i) {
        const auto& r = regions[i];
        issues.push_back({record.id, -1,
                          "the images differ outside every area at x " + std::to_string(r[0]) + ".." + std::to_string(r[2]) +
                              ", y " + std::to_string(r[1]) + ".." + std::to_string(r[3]) +
                              " (pixels from the top-left corner)"});
    }
    // Seven regions give four messages with positions and then "and 3 more places".
    if (regions.size() > MAX_OUTSIDE_REPORTS) {
        issues.push_back({record.id, -1,
                          "and " + std::to_string(regions.size() - MAX_OUTSIDE_REPORTS) + " more places outside every area"});
    }
    // What a player sees of each difference: its size at play size (reported with the catalogue's
    // measures), its lightness step and where a tap on it is credited.
    auto measures = MeasureChanges(areas, PixelView::Of(first), PixelView::Of(second),
                                   PlayScale(record.orientation, w, h));
    for (std::size_t i = 0; i < measures.size(); ++i) {
        const ChangeMeasure& m = measures[i];
        const int number = record.points[i].number;
        // Without changed pixels there is no average step to judge, so such an area is left to the
        // visibility check above.
        if (m.changedPixels > 0 && m.lightnessStep < MIN_LIGHTNESS_STEP) {
            issues.push_back({record.id, number,
                              "the changed pixels step by " + Round1(m.lightnessStep) + " L* on average, less than " +
                                  Round1(MIN_LIGHTNESS_STEP)});
        }
        if (m.creditedElsewhere > 0) {
            issues.push_back({record.id, number,
                              "a tap on " + std::to_string(m.creditedElsewhere) + " of its " +
                                  std::to_string(m.changedPixels) + " changed pixels is credited to another difference"});
        }
    }
    return measures;
}

// Checks one picture in stages, where a stage that later ones depend on returns early after
// reporting its problem. The result in measured is written only at the very end, so after an early
// return it stays as the caller set it; a null pointer means the measures are not wanted. It
// changes no member, which lets CheckAll run it on several threads.
std::vector<LintIssue> Linter::CheckPicture(const std::string& id, PictureMeasures* measured,
                                            bool requireDifficulty) const {
    std::vector<LintIssue> issues;
    const auto jsonPath = _root / PictureAddresses::Json(id);
    const auto text = ReadTextFile(jsonPath);
    if (!text) {
        issues.push_back({id, -1, "description " + PictureAddresses::Json(id) + " is missing"});
        return issues;
    }
    std::string error;
    const auto record = PictureRecord::Parse(*text, error);
    if (!record) {
        issues.push_back({id, -1, PictureAddresses::Json(id) + " does not parse: " + error});
        return issues;
    }
    // Not a reason to stop. Messages here go on using the file's id, while those from
    // CompareImages carry the id inside the record.
    if (record->id != id) {
        issues.push_back({id, -1, "its \"Id\" is \"" + record->id + "\", not the file name"});
    }
    // Numbers 0 .. n-1, each once.
    const int n = static_cast<int>(record->points.size());
    // Counts how often each number occurs, in ascending order. With four points numbered 0, 1, 1
    // and 4 the messages are: 1 is used 2 times, 4 is outside 0..3, and 2 and 3 are not used.
    std::map<int, int> seen;
    for (const auto& p : record->points) {
        ++seen[p.number];
    }
    for (const auto& [number, times] : seen) {
        if (number < 0 || number >= n) {
            issues.push_back({id, number, "its number is outside 0.." + std::to_string(n - 1)});
        } else if (times > 1) {
            issues.push_back({id, number, "the number is used " + std::to_string(times) + " times"});
        }
    }
    for (int k = 0; k < n; ++k) {
        if (seen.count(k) == 0) {
            issues.push_back({id, -1, "no difference has the number " + std::to_string(k)});
        }
    }
    if (n == 0) {
        issues.push_back({id, -1, "has no differences"});
    }
    // The atlas and its two images.
    const auto atlasText = ReadTextFile(_root / PictureAddresses::Atlas(id));
    if (!atlasText) {
        issues.push_back({id, -1, "atlas " + PictureAddresses::Atlas(id) + " is missing"});
        return issues;
    }
    const auto atlas = SpriteAtlas::Parse(*atlasText, error);
    if (!atlas) {
        issues.push_back({id, -1, PictureAddresses::Atlas(id) + " does not parse: " + error});
        return issues;
    }
    std::optional<RgbImage> images[2];
    const std::string* names[2] = {&record->image1Path, &record->image2Path};
    // Uses continue instead of returning, so problems with both images show up in one run; the
    // return comes after the loop.
    for (int i = 0; i < 2; ++i) {
        const auto* sprite = atlas->Find(*names[i]);
        if (sprite == nullptr) {
            issues.push_back({id, -1, "the atlas names no image \"" + *names[i] + "\""});
            continue;
        }
        const auto file = _root / PictureAddresses::AtlasFolder(id) / sprite->file;
        if (!std::filesystem::exists(file)) {
            issues.push_back({id, -1, "image " + (PictureAddresses::AtlasFolder(id) + "/" + sprite->file) + " is missing"});
            continue;
        }
        images[i] = JpegCodec::Read(file, error);
        if (!images[i]) {
            issues.push_back({id, -1, "image " + sprite->file + " cannot be read: " + error});
        } else if (images[i]->width != sprite->width || images[i]->height != sprite->height) {
            issues.push_back({id, -1, "image " + sprite->file + " is " + std::to_string(images[i]->width) + "x" + std::to_string(images[i]->height) + ", the atlas says " + std::to_string(sprite->width) + "x" + std::to_string(sprite->height)});
        }
    }
    if (!images[0] || !images[1]) {
        return issues;
    }
    // CompareImages reads both images with the same coordinates, so it must not be reached with
    // unequal sizes.
    if (images[0]->width != images[1]->width || images[0]->height != images[1]->height) {
        issues.push_back({id, -1, "the two images differ in size"});
        return issues;
    }
    const int w = images[0]->width;
    const int h = images[0]->height;
    const bool landscape = w > h;
    // The message names the orientation in the record, which is the opposite of what the images
    // show: a landscape pair that fails here was described as Vertical. Square images count as not
    // landscape.
    if (landscape != (record->orientation == Orientation::Horizontal)) {
        issues.push_back({id, -1, "the images do not match the orientation " + std::string(landscape ? "Vertical" : "Horizontal")});
    }
    // Geometry of the areas.
    const double minSide = MinAreaSide(record->orientation, w, h) * 0.98;
    for (std::size_t i = 0; i < record->points.size(); ++i) {
        const auto& p = record->points[i];
        const RotatedRect area = p.ToPixels(w, h);
        // The limit carries two percent of slack: with a required side of 50 pixels, 49 is still
        // accepted.
        if (std::min(area.width, area.height) < minSide) {
            issues.push_back({id, p.number, "the area is " + Round1(area.width) + "x" + Round1(area.height) + " pixels, smaller than " + Round1(minSide) + " on a side"});
        }
        // A marker drawn over an area that reaches past the edge would be cut off; one pixel of
        // rounding is allowed.
        if (const auto b = area.Bounds(); b[0] < -1.0 || b[1] < -1.0 || b[2] > w + 1.0 || b[3] > h + 1.0) {
            issues.push_back({id, p.number, "the area reaches outside the image"});
        }
        // Starting at i + 1 reports each overlapping pair once, under the point that comes first
        // in the record.
        for (std::size_t j = i + 1; j < record->points.size(); ++j) {
            if (area.Overlaps(record->points[j].ToPixels(w, h))) {
                issues.push_back({id, p.number, "overlaps difference " + std::to_string(record->points[j].number)});
            }
        }
    }
    // Filled only once both images are decoded and equal in size. The measured flag tells
    // CheckIndex that the figures can be used; easy and orientation are carried along for its
    // comparison.
    PictureMeasures measures;
    measures.measured = true;
    measures.easy = record->easy;
    measures.orientation = record->orientation;
    measures.differences = CompareImages(*record, *images[0], *images[1], issues);
    // Derived from the differences, so it has to follow CompareImages.
    measures.difficulty = PictureDifficulty(measures.differences);
    // A missing difficulty is an issue only when the caller asks for one, but a stored value is
    // always compared: 5.3 against a measured 5.4 passes, against 5.42 it does not.
    if (!record->difficulty) {
        if (requireDifficulty) {
            issues.push_back({id, -1, "has no \"Difficulty\""});
        }
    } else if (std::abs(*record->difficulty - measures.difficulty) > DIFFICULTY_TOLERANCE) {
        issues.push_back({id, -1,
                          "its \"Difficulty\" is " + Round1(*record->difficulty) + ", the images measure " +
                              Round1(measures.difficulty)});
    }
    if (measured != nullptr) {
        *measured = std::move(measures);
    }
    return issues;
}

// Tests whether the configured pictures can fill the levels. Each level is held against the full
// stock by itself; what other levels use is not subtracted. Without a Levels.json there is nothing
// to check and nothing is reported.
void Linter::CheckConfiguration(const std::vector<int>& numbers, std::vector<LintIssue>& issues) const {
    const auto text = ReadTextFile(_root / "config" / "Levels.json");
    if (!text) {
        return;
    }
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        issues.push_back({"config/Levels.json", -1, "is not an object with a \"levels\" array"});
        return;
    }
    // Pictures available per (difference count, easy).
    std::map<std::pair<int, bool>, int> available;
    for (int n : numbers) {
        const auto picture = ReadTextFile(_root / PictureAddresses::Json(PictureAddresses::Id(n)));
        std::string error;
        const auto record = picture ? PictureRecord::Parse(*picture, error) : std::nullopt;
        // A description that cannot be read or parsed does not count towards the stock and gives
        // no message here.
        if (record) {
            ++available[{static_cast<int>(record->points.size()), record->easy}];
        }
    }
    int level = 0;
    for (const auto& entry : doc["levels"]) {
        std::map<int, int> needed;
        // Only a JSON true makes a level easy; a missing key or another value such as 1 or "true"
        // counts as normal.
        const bool easy = entry.is_object() && entry.contains("easyMode") && entry.at("easyMode") == true;
        if (entry.contains("rounds") && entry["rounds"].is_array()) {
            for (const auto& round : entry["rounds"]) {
                // Rounds of one level with the same difference count are added up, so 3 pictures
                // and 2 pictures with 5 differences need 5 in stock. A missing key counts as 0.
                needed[round.value("differenceCount", 0)] += round.value("pictureCount", 0);
            }
        }
        for (const auto& [count, pictures] : needed) {
            // A pair that no picture provides is created here with the value 0, so it is reported
            // as a shortage.
            const int have = available[{count, easy}];
            if (have < pictures) {
                issues.push_back({"config/Levels.json", -1,
                                  "level " + std::to_string(level) + " needs " + std::to_string(pictures) + " " +
                                      (easy ? "easy" : "normal") + " pictures with " + std::to_string(count) +
                                      " differences, the catalogue has " + std::to_string(have)});
            }
        }
        // Counts each entry, also one without rounds, so the number in a message is the zero-based
        // position in the array.
        ++level;
    }
}

// Compares the index with what was measured and sums the catalogue's figures on the way. The
// entries of ids and measures must match by position. Only pictures that are listed, measured and
// have the listed number of differences enter the totals, and measured stays untouched when the
// index is missing or does not parse.
void Linter::CheckIndex(const std::vector<std::string>& ids, const std::vector<PictureMeasures>& measures,
                        std::vector<LintIssue>& issues, CatalogueMeasures* measured) const {
    const char* file = CatalogueIndex::FILE;
    const auto text = ReadTextFile(_root / file);
    if (!text) {
        // An empty catalogue needs no index, so its absence is reported only when there are
        // pictures.
        if (!ids.empty()) {
            issues.push_back({file, -1, "is missing"});
        }
        return;
    }
    std::string error;
    const auto index = CatalogueIndex::Parse(*text, error);
    if (!index) {
        issues.push_back({file, -1, "does not parse: " + error});
        return;
    }
    std::set<std::string> kindNames;
    // This list has to be extended along with the enumeration; index entries of a kind left out
    // here would be reported as wrong.
    for (auto kind : {DifferenceKind::Removed, DifferenceKind::Added, DifferenceKind::Recoloured, DifferenceKind::Resized,
                      DifferenceKind::Mirrored, DifferenceKind::Moved, DifferenceKind::DetailChanged}) {
        kindNames.insert(NameOf(kind));
    }
    const std::set<std::string> catalogue(ids.begin(), ids.end());
    // Finds index entries without a description; the loop over ids below finds the opposite case.
    for (const auto& picture : index->pictures) {
        if (catalogue.count(picture.id) == 0) {
            issues.push_back({file, -1, "lists " + picture.id + ", which has no description"});
        }
    }
    CatalogueMeasures m;
    std::map<std::string, std::set<int>> layouts;
    // Slot 0 collects normal pictures and slot 1 easy ones, in both arrays.
    double difficulty[2] = {0.0, 0.0};
    int counted[2] = {0, 0};
    std::vector<double> diameters;
    const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const PictureMeasures& pm = measures[i];
        const auto* entry = index->Find(ids[i]);
        if (entry == nullptr) {
            issues.push_back({ids[i], -1, "is missing from " + std::string(file)});
            continue;
        }
        // CheckPicture stopped early for this picture and has already reported why.
        if (!pm.measured) {
            continue;
        }
        if (entry->easy != pm.easy || entry->orientation != pm.orientation) {
            issues.push_back({ids[i], -1, std::string(file) + " gives another easy flag or orientation"});
        }
        if (!near(entry->difficulty, pm.difficulty, DIFFICULTY_TOLERANCE)) {
            issues.push_back({ids[i], -1,
                              std::string(file) + " gives the difficulty " + Round1(entry->difficulty) +
                                  ", the images measure " + Round1(pm.difficulty)});
        }
        // Must precede the loop below, which uses one index for both lists.
        if (entry->differences.size() != pm.differences.size()) {
            issues.push_back({ids[i], -1, std::string(file) + " lists another number of differences"});
            continue;
        }
        for (std::size_t k = 0; k < pm.differences.size(); ++k) {
            const auto& listed = entry->differences[k];
            const ChangeMeasure& c = pm.differences[k];
            // The entry at position k must carry the number k, and its figures are held against
            // the measure at the same position.
            if (listed.number != static_cast<int>(k) || kindNames.count(listed.kind) == 0 ||
                !near(listed.diameter, c.diameter, INDEX_TOLERANCE) ||
                !near(listed.lightnessStep, c.lightnessStep, INDEX_TOLERANCE) ||
                !near(listed.deltaE, c.deltaE, INDEX_TOLERANCE) || !near(listed.clutter, c.clutter, INDEX_TOLERANCE)) {
                issues.push_back({ids[i], static_cast<int>(k),
                                  std::string(file) + " gives another number, kind or measure than the images show"});
            }
            // The kind can only come from the index, as the images do not reveal it. The other
            // totals use measured values, so a wrong figure in the index does not distort them.
            ++m.kinds[listed.kind];
            // While the count is 0 the first value is taken as it is, so the default of the field
            // never acts as a false minimum. The increment of m.differences therefore has to stay
            // at the end of the loop.
            m.smallestDiameter = m.differences == 0 ? c.diameter : std::min(m.smallestDiameter, c.diameter);
            m.lowestLightnessStep =
                m.differences == 0 ? c.lightnessStep : std::min(m.lowestLightnessStep, c.lightnessStep);
            m.creditedElsewhere += c.creditedElsewhere;
            m.creditedElsewhereAreas += c.creditedElsewhere > 0 ? 1 : 0;
            m.belowDiameter += c.diameter < MIN_CHANGE_DIAMETER ? 1 : 0;
            m.belowLightness += c.lightnessStep < MIN_LIGHTNESS_STEP ? 1 : 0;
            diameters.push_back(c.diameter);
            ++m.differences;
        }
        ++m.pictures;
        ++m.picturesPerTheme[entry->theme];
        // A set, so pictures that share a layout within a theme count once.
        layouts[entry->theme].insert(entry->layout);
        difficulty[pm.easy ? 1 : 0] += pm.difficulty;
        ++counted[pm.easy ? 1 : 0];
    }
    for (const auto& [theme, set] : layouts) {
        m.layoutsPerTheme[theme] = static_cast<int>(set.size());
    }
    if (!diameters.empty()) {
        // Places only the middle element, without a full sort. With an even count this is the
        // upper of the two middle values: 1, 2, 3 and 4 give 3.
        std::nth_element(diameters.begin(), diameters.begin() + static_cast<std::ptrdiff_t>(diameters.size() / 2),
                         diameters.end());
        m.medianDiameter = diameters[diameters.size() / 2];
    }
    // A group without pictures gets 0.0 instead of a division by zero.
    m.normalDifficulty = counted[0] > 0 ? difficulty[0] / counted[0] : 0.0;
    m.easyDifficulty = counted[1] > 0 ? difficulty[1] / counted[1] : 0.0;
    if (measured != nullptr) {
        *measured = std::move(m);
    }
}

std::string CatalogueMeasures::Text() const {
    std::string text = "pictures: " + std::to_string(pictures) + ", differences: " + std::to_string(differences) + "\n";
    for (const auto& [kind, count] : kinds) {
        // 100.0 makes the division a floating one, so 1 of 8 differences gives 12.5 %.
        text += "  " + kind + ": " + std::to_string(count) + " (" +
                Round1(differences > 0 ? 100.0 * count / differences : 0.0) + " %)\n";
    }
    text += "changed-pixel diameter: smallest " + Round1(smallestDiameter) + ", median " + Round1(medianDiameter) +
            " reference units; " + std::to_string(belowDiameter) + " differences under " + Round1(MIN_CHANGE_DIAMETER) +
            "\n";
    text += "lowest mean lightness step: " + Round1(lowestLightnessStep) + " L*; " + std::to_string(belowLightness) +
            " differences under " + Round1(MIN_LIGHTNESS_STEP) + "\n";
    text += "changed pixels whose tap is credited to another difference: " + std::to_string(creditedElsewhere) +
            " in " + std::to_string(creditedElsewhereAreas) + " differences\n";
    text += "mean difficulty: easy " + Round1(easyDifficulty) + ", normal " + Round1(normalDifficulty) + "\n";
    for (const auto& [theme, count] : picturesPerTheme) {
        // Looks the theme up with find because operator[] would insert and is not available in a
        // const method.
        const auto layouts = layoutsPerTheme.find(theme);
        text += "  " + theme + ": " + std::to_string(count) + " pictures, " +
                std::to_string(layouts == layoutsPerTheme.end() ? 0 : layouts->second) + " layouts\n";
    }
    return text;
}

std::vector<LintIssue> Linter::CheckAll(CatalogueMeasures* measured) const {
    std::vector<LintIssue> issues;
    // Directory entries come in no defined order; the set sorts the ids, so reports stay in the
    // same order from run to run.
    std::set<std::string> ids;
    // No value leads to the "is missing" message and skips the level check. A malformed file gives
    // an empty list, so the levels are still checked, against no pictures at all.
    const auto configured = ConfiguredPictures(_root, issues);
    if (!configured) {
        issues.push_back({"config/Pictures.json", -1, "is missing"});
    } else {
        for (int n : *configured) {
            const std::string id = PictureAddresses::Id(n);
            if (!std::filesystem::exists(_root / PictureAddresses::Json(id))) {
                issues.push_back({id, -1, "is configured but " + PictureAddresses::Json(id) + " does not exist"});
            }
        }
        CheckConfiguration(*configured, issues);
    }
    const auto jsons = _root / PictureAddresses::ROOT / "Jsons";
    std::error_code error;
    // If the folder cannot be opened, the error code is set and the iterator equals the end, so
    // the loop does nothing and the test after it reports the problem.
    for (const auto& entry : std::filesystem::directory_iterator(jsons, error)) {
        if (entry.path().extension() == ".json") {
            ids.insert(entry.path().stem().string());
        }
    }
    if (error) {
        issues.push_back({PictureAddresses::ROOT, -1, "has no Jsons folder"});
    }
    const std::vector<std::string> list(ids.begin(), ids.end());
    std::vector<std::vector<LintIssue>> found(list.size());
    std::vector<PictureMeasures> measures(list.size());
    // Both vectors have their final size beforehand and each call writes only to its own index, so
    // the threads need no lock. Appending to a shared list here would break that.
    ParallelFor(list.size(), _threads, [&](std::size_t i) { found[i] = CheckPicture(list[i], &measures[i]); });
    // Joined in the order of the ids, whichever thread finished first.
    for (auto& f : found) {
        issues.insert(issues.end(), f.begin(), f.end());
    }
    CheckIndex(list, measures, issues, measured);
    CheckMapArt(_root, issues);
    CheckLocalisation(_root, issues);
    return issues;
}

}  // namespace twinspot::content
