#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Vector2.h"
#include "progression/map/EpisodeTemplate.h"

namespace twinspot {

// The backdrop of one episode: its sprite file in the map folder, its picture theme and its size in
// world units.
struct EpisodeArt {
    std::string file;
    std::string theme;
    Vector2 size{};
};

// The map as the content folder draws it ("Map/map.json") with the level count of each episode from
// the configuration key "Episodes". An episode's origin is the centre of its backdrop: its path comes
// in world units around that centre, and its markers spread over the whole path.
struct MapLayout {
    std::vector<EpisodeTemplate> templates;
    std::vector<EpisodeArt> art;

    // Reads both texts; pixelsPerUnit turns backdrop pixels into world units. Nothing, with the reason
    // in error, when either text is malformed or they disagree on the number of episodes.
    static std::optional<MapLayout> Read(std::string_view manifest, std::string_view episodesConfig,
                                         float pixelsPerUnit, std::string& error);
    // How many episodes the manifest draws; 0 when it is malformed.
    static std::size_t CountEpisodes(std::string_view manifest);
    // The same with the level counts already read (the configuration's "Episodes" record).
    static std::optional<MapLayout> Read(std::string_view manifest, const std::vector<std::int32_t>& levelCounts,
                                         float pixelsPerUnit, std::string& error);
};

} // namespace twinspot
