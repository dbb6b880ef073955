/*
 * Holds the fixed tables of the map, its episodes and its sprite names, each built on the first
 * call and returned by reference for the rest of the run.
 */
#include "MapPlan.h"

#include <cstdio>

namespace twinspot::content {

const std::vector<EpisodePlan>& MapEpisodes() {
    static const std::vector<EpisodePlan> EPISODES = {
        {"garden", 10},
        {"farm", 15},
        {"street", 15},
        {"kitchen", 15},
        {"beach", 15},
        {"underwater", 15},
        {"space", 15},
        {"winter town", 15},
        {"garden", 15},
        {"beach", 15},
        {"farm", 15},
        {"winter town", 15},
    };
    return EPISODES;
}

namespace map_files {

// The index counts from 0 and the file names from 1: 0 gives "episode_01.jpg" and 11 gives
// "episode_12.jpg".
std::string EpisodeFile(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "episode_%02d.jpg", index + 1);
    return name;
}

const std::vector<std::string>& SpriteNames() {
    static const std::vector<std::string> NAMES = {
        "marker_active",
        "marker_active_hard",
        "marker_completed",
        "marker_completed_hard",
        "marker_locked",
        "marker_locked_hard",
        "avatar_marker",
        "cloud_1",
        "cloud_2",
        "cloud_3",
        "cloud_4",
    };
    return NAMES;
}

}  // namespace map_files

}  // namespace twinspot::content
