#pragma once

#include <string>
#include <vector>

namespace twinspot::content {

// One episode of the level map: the picture theme its backdrop is drawn from and how many levels it
// holds. The game repeats the episodes in a cycle past the last one.
struct EpisodePlan {
    std::string theme;
    int levelCount;
};

// The map's episodes in order: the map travels through every picture theme and then through them again.
// The first episode holds ten levels and every later one fifteen, so that each ends on a hard level.
const std::vector<EpisodePlan>& MapEpisodes();

// The file names of the map folder ("Map/"), shared by the writer and the linter.
namespace map_files {
constexpr const char* FOLDER = "Map";
constexpr const char* MANIFEST = "map.json";
std::string EpisodeFile(int index);
// Every sprite of the map besides the backdrops, without the ".png".
const std::vector<std::string>& SpriteNames();
}  // namespace map_files

// Size of one episode's backdrop in pixels: one and a half reference screens wide, one high.
constexpr int EPISODE_WIDTH = 1620;
constexpr int EPISODE_HEIGHT = 1920;
// Height (fraction, y up) at which every episode's path enters and leaves, so that neighbours join.
constexpr double PATH_EDGE_Y = 0.33;

}  // namespace twinspot::content
