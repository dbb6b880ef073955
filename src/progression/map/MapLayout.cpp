/*
 * Turns the map manifest and the level counts into two parallel lists, the episode templates and
 * their backdrops. Both texts pass through the same steps: parse, check the shape, then convert
 * entry by entry. The first problem ends the reading with a reason in error, so a caller gets a
 * complete layout or none.
 */
#include "progression/map/MapLayout.h"

#include "engine/io/Json.h"

namespace twinspot {

namespace {

// The type is tested first, so a fraction, a text or 3.0 is refused before the value is read.
bool IsCount(const nlohmann::json& value) { return value.is_number_integer() && value.get<std::int64_t>() >= 1; }

std::optional<std::vector<std::int32_t>> LevelCounts(std::string_view text, std::string& error) {
    const auto doc = Json::Parse(text, error);
    if (!doc) {
        return std::nullopt;
    }
    // The key is tested with contains first, because operator[] on a constant JSON object requires
    // it to exist.
    if (!doc->is_object() || !doc->contains("episodes") || !(*doc)["episodes"].is_array()) {
        error = "the episodes configuration has no \"episodes\" array";
        return std::nullopt;
    }
    std::vector<std::int32_t> counts;
    for (const auto& entry : (*doc)["episodes"]) {
        if (!entry.is_object() || !entry.contains("levelCount") || !IsCount(entry["levelCount"])) {
            // The number of counts read so far is also the index of the entry that failed, counted
            // from 0.
            error = "episode " + std::to_string(counts.size()) + " has no level count of at least 1";
            return std::nullopt;
        }
        counts.push_back(entry["levelCount"].get<std::int32_t>());
    }
    return counts;
}

// The path from fractions of the backdrop (origin bottom-left) to world units around its centre.
std::optional<CurvePath> PathOf(const nlohmann::json& points, Vector2 size) {
    // A chain of cubic segments has one starting point and three more per segment, so 4, 7 or 10
    // points are accepted and 5 or 6 are not.
    if (!points.is_array() || points.size() < 4 || (points.size() - 1) % 3 != 0) {
        return std::nullopt;
    }
    std::vector<Vector2> path;
    for (const auto& point : points) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            return std::nullopt;
        }
        // On a backdrop of 16 by 10 units, the point (0.25, 1) becomes (-4, 5): 4 units left of
        // the centre and on the top edge.
        path.push_back({(point[0].get<float>() - 0.5f) * size.x, (point[1].get<float>() - 0.5f) * size.y});
    }
    return CurvePath(std::move(path));
}

} // namespace

std::optional<MapLayout> MapLayout::Read(std::string_view manifest, std::string_view episodesConfig,
                                         float pixelsPerUnit, std::string& error) {
    if (pixelsPerUnit <= 0.0f) {
        error = "pixels per unit must be positive";
        return std::nullopt;
    }
    const auto counts = LevelCounts(episodesConfig, error);
    if (!counts) {
        return std::nullopt;
    }
    return Read(manifest, *counts, pixelsPerUnit, error);
}

// Counts the entries without looking into them, so Read may still refuse a manifest that gives a
// number here. The parser's reason is dropped.
std::size_t MapLayout::CountEpisodes(std::string_view manifest) {
    std::string error;
    const auto doc = Json::Parse(manifest, error);
    if (!doc || !doc->is_object() || !doc->contains("episodes") || !(*doc)["episodes"].is_array()) {
        return 0;
    }
    return (*doc)["episodes"].size();
}

std::optional<MapLayout> MapLayout::Read(std::string_view manifest, const std::vector<std::int32_t>& levelCounts,
                                         float pixelsPerUnit, std::string& error) {
    // Checked here too, because this overload can be called directly. The value divides the
    // backdrop sizes below.
    if (pixelsPerUnit <= 0.0f) {
        error = "pixels per unit must be positive";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < levelCounts.size(); ++i) {
        if (levelCounts[i] < 1) {
            error = "episode " + std::to_string(i) + " has no level count of at least 1";
            return std::nullopt;
        }
    }
    const auto doc = Json::Parse(manifest, error);
    if (!doc) {
        return std::nullopt;
    }
    if (!doc->is_object() || !doc->contains("episodes") || !(*doc)["episodes"].is_array()) {
        error = "the map has no \"episodes\" array";
        return std::nullopt;
    }
    const auto& episodes = (*doc)["episodes"];
    // Equal sizes are also what makes levelCounts[i] valid in the loop below.
    if (episodes.size() != levelCounts.size()) {
        error = "the map draws " + std::to_string(episodes.size()) + " episodes, the configuration counts levels for " +
                std::to_string(levelCounts.size());
        return std::nullopt;
    }
    MapLayout layout;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const auto& episode = episodes[i];
        const std::string name = "episode " + std::to_string(i);
        if (!episode.is_object() || !episode.contains("file") || !episode["file"].is_string() ||
            !episode.contains("width") || !IsCount(episode["width"]) || !episode.contains("height") ||
            !IsCount(episode["height"])) {
            error = name + " lacks its file or size";
            return std::nullopt;
        }
        EpisodeArt art;
        art.file = episode["file"].get<std::string>();
        // The theme is optional: a missing one or one that is not a text becomes empty and does
        // not fail the map.
        art.theme = episode.contains("theme") && episode["theme"].is_string() ? episode["theme"].get<std::string>() : "";
        // A backdrop 1620 pixels wide at 100 pixels per unit is 16.2 units wide. The path below is
        // scaled by this size, so it has to be set first.
        art.size = {episode["width"].get<float>() / pixelsPerUnit, episode["height"].get<float>() / pixelsPerUnit};
        // A missing path is passed on as a JSON null, which PathOf refuses like any other value
        // that is not an array.
        auto path = PathOf(episode.contains("path") ? episode["path"] : nlohmann::json(), art.size);
        if (!path) {
            error = name + " has no path of whole Bezier segments";
            return std::nullopt;
        }
        EpisodeTemplate episodeTemplate;
        episodeTemplate.levelCount = levelCounts[i];
        episodeTemplate.path = std::move(*path);
        // Both lists grow together and only once the episode has passed its checks, so one index
        // fits both.
        layout.templates.push_back(std::move(episodeTemplate));
        layout.art.push_back(std::move(art));
    }
    return layout;
}

} // namespace twinspot
