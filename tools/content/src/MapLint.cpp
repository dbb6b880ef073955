/*
 * Compares the map manifest with the image files it names and with the episode configuration,
 * appending an issue to the caller's list for each mismatch instead of stopping at the first.
 * CheckMapArt runs the manifest check, which goes through the episodes in listed order and then
 * the sprites, and passes the resulting episode count to the configuration check. The episodes
 * share one value, the height at which their paths meet the edges. JSON values are tested for
 * presence and type before they are read, because malformed input must end as an issue and not as
 * an exception.
 */
#include "MapLint.h"

#include <cairo.h>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "JpegCodec.h"
#include "MapPlan.h"
#include "TextFile.h"
#include "Theme.h"

namespace twinspot::content {

namespace {

using Json = nlohmann::json;

// The manifest's path relative to the root, as the issues show it; map_files::MANIFEST is the bare
// file name.
const std::string MANIFEST = std::string(map_files::FOLDER) + "/" + map_files::MANIFEST;
const std::string EPISODES_CONFIG = "config/Episodes.json";

bool KnownTheme(const std::string& name) {
    for (const auto& theme : AllThemes()) {
        if (theme.name == name) {
            return true;
        }
    }
    return false;
}

// The contains() tests must stay in front of the lookups: operator[] on a const Json is undefined
// for a missing key. Only integers pass, so a width of 1620.0 is refused.
bool HasSize(const Json& entry) {
    return entry.is_object() && entry.contains("file") && entry["file"].is_string() && entry.contains("width") &&
           entry["width"].is_number_integer() && entry.contains("height") && entry["height"].is_number_integer();
}

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// edgeY is carried from one episode to the next; a negative value means that no path has set it
// yet.
void CheckPath(const std::string& name, const Json& path, double& edgeY, std::vector<LintIssue>& issues) {
    // 4, 7 or 10 points pass, while 6 fail because 5 % 3 is 2. The minimum of 4 also refuses a
    // single point, for which 0 % 3 would pass, and keeps size() - 1 from wrapping on an empty
    // array.
    if (!path.is_array() || path.size() < 4 || (path.size() - 1) % 3 != 0) {
        issues.push_back({name, -1, "its path is not a chain of cubic Bezier segments (3 n + 1 points)"});
        return;
    }
    // Stops at the first bad point, since the reads below need number pairs throughout; this also
    // gives one issue per path instead of one per point.
    for (const auto& point : path) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number() ||
            point[0].get<double>() < 0.0 || point[0].get<double>() > 1.0 || point[1].get<double>() < 0.0 ||
            point[1].get<double>() > 1.0) {
            issues.push_back({name, -1, "its path has a point that is not a pair of fractions of the backdrop"});
            return;
        }
    }
    const double startX = path.front()[0].get<double>();
    const double endX = path.back()[0].get<double>();
    const double startY = path.front()[1].get<double>();
    const double endY = path.back()[1].get<double>();
    // Compared without tolerance: an end at 0.999 is reported. An integer 0 or 1 in the JSON
    // passes, as it converts to the same double.
    if (startX != 0.0 || endX != 1.0) {
        issues.push_back({name, -1, "its path does not run from the left edge to the right one"});
    }
    // The points have been checked to be at least 0, so a real height cannot be mistaken for the
    // unset value.
    if (edgeY < 0.0) {
        edgeY = startY;
    }
    // If the first path runs from 0.33 to 0.33, a later one that starts at 0.4 is reported and the
    // reference stays 0.33. The path that set the reference can fail only by its end.
    if (startY != edgeY || endY != edgeY) {
        issues.push_back({name, -1, "its path meets the edges at another height than the other episodes'"});
    }
}

void CheckEpisode(const std::filesystem::path& folder, const Json& episode, double& edgeY, std::vector<LintIssue>& issues) {
    // Without a file name there is no image to open or to name in an issue, so the issue goes to
    // the manifest and the episode's other checks are skipped.
    if (!HasSize(episode)) {
        issues.push_back({MANIFEST, -1, "an episode lacks its file, width or height"});
        return;
    }
    const std::string name = std::string(map_files::FOLDER) + "/" + episode["file"].get<std::string>();
    // A wrong theme does not end the check; the image and the path are still examined.
    if (!episode.contains("theme") || !episode["theme"].is_string() || !KnownTheme(episode["theme"].get<std::string>())) {
        issues.push_back({name, -1, "names no picture theme"});
    }
    std::string error;
    const auto image = JpegCodec::Read(folder / episode["file"].get<std::string>(), error);
    if (!image) {
        issues.push_back({name, -1, "does not decode: " + error});
    } else if (image->width != episode["width"].get<int>() || image->height != episode["height"].get<int>()) {
        issues.push_back({name, -1, "is " + SizeText(image->width, image->height) + ", the manifest says " + SizeText(episode["width"].get<int>(), episode["height"].get<int>())});
    }
    // A missing path is passed as null, which CheckPath reports as not being a chain.
    CheckPath(name, episode.contains("path") ? episode["path"] : Json(), edgeY, issues);
}

void CheckSprite(const std::filesystem::path& folder, const std::string& sprite, const Json& sprites,
                 std::vector<LintIssue>& issues) {
    if (!sprites.contains(sprite) || !HasSize(sprites[sprite])) {
        issues.push_back({MANIFEST, -1, "does not list the sprite \"" + sprite + "\" with its file and size"});
        return;
    }
    const Json& entry = sprites[sprite];
    const std::string name = std::string(map_files::FOLDER) + "/" + entry["file"].get<std::string>();
    // cairo returns a surface in an error state, not a null pointer, when the file is missing or
    // broken, so the status has to be asked before the size.
    SurfaceHandle surface(cairo_image_surface_create_from_png((folder / entry["file"].get<std::string>()).c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        issues.push_back({name, -1, "does not decode as PNG"});
        return;
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    if (width != entry["width"].get<int>() || height != entry["height"].get<int>()) {
        issues.push_back({name, -1, "is " + SizeText(width, height) + ", the manifest says " + SizeText(entry["width"].get<int>(), entry["height"].get<int>())});
    }
}

// The number of episodes the manifest lists, or -1 when it cannot be read.
int CheckManifest(const std::filesystem::path& root, std::vector<LintIssue>& issues) {
    const auto folder = root / map_files::FOLDER;
    const auto text = ReadTextFile(folder / map_files::MANIFEST);
    if (!text) {
        issues.push_back({MANIFEST, -1, "is missing"});
        return -1;
    }
    // The false turns exceptions off: text that does not parse gives a discarded value, which the
    // next test catches.
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("episodes") || !doc["episodes"].is_array() ||
        !doc.contains("sprites") || !doc["sprites"].is_object()) {
        issues.push_back({MANIFEST, -1, "is not an object with an \"episodes\" array and a \"sprites\" object"});
        return -1;
    }
    if (doc["episodes"].size() < MIN_MAP_EPISODES) {
        issues.push_back({MANIFEST, -1, "lists " + std::to_string(doc["episodes"].size()) + " episodes, fewer than " + std::to_string(MIN_MAP_EPISODES)});
    }
    // Below the range of a fraction, so the first path with valid points supplies the height.
    double edgeY = -1.0;
    for (const auto& episode : doc["episodes"]) {
        CheckEpisode(folder, episode, edgeY, issues);
    }
    // Goes by the expected names, so further entries in the manifest's object are ignored.
    for (const auto& sprite : map_files::SpriteNames()) {
        CheckSprite(folder, sprite, doc["sprites"], issues);
    }
    // Counts the listed entries, including those with issues, so one bad episode does not also
    // cause a count mismatch.
    return static_cast<int>(doc["episodes"].size());
}

void CheckEpisodesConfig(const std::filesystem::path& root, int episodes, std::vector<LintIssue>& issues) {
    const auto text = ReadTextFile(root / EPISODES_CONFIG);
    if (!text) {
        issues.push_back({EPISODES_CONFIG, -1, "is missing"});
        return;
    }
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("episodes") || !doc["episodes"].is_array()) {
        issues.push_back({EPISODES_CONFIG, -1, "is not an object with an \"episodes\" array"});
        return;
    }
    for (const auto& entry : doc["episodes"]) {
        // One bad entry ends the check, so the episode count is then not compared.
        if (!entry.is_object() || !entry.contains("levelCount") || !entry["levelCount"].is_number_integer() ||
            entry["levelCount"].get<int>() < 1) {
            issues.push_back({EPISODES_CONFIG, -1, "has an episode without a level count of at least 1"});
            return;
        }
    }
    // A count of -1 means the manifest could not be read, which is already reported.
    if (episodes >= 0 && static_cast<int>(doc["episodes"].size()) != episodes) {
        issues.push_back({EPISODES_CONFIG, -1, "configures " + std::to_string(doc["episodes"].size()) + " episodes, the map draws " + std::to_string(episodes)});
    }
}

}  // namespace

void CheckMapArt(const std::filesystem::path& root, std::vector<LintIssue>& issues) {
    // Content without a map passes silently, but if just one of the two is present the other is
    // reported as missing.
    if (!std::filesystem::exists(root / map_files::FOLDER) && !std::filesystem::exists(root / EPISODES_CONFIG)) {
        return;
    }
    const int episodes = CheckManifest(root, issues);
    CheckEpisodesConfig(root, episodes, issues);
}

}  // namespace twinspot::content
