#pragma once

#include <string>
#include <vector>

#include "engine/scenes/SceneManager.h"

namespace twinspot {

class Container;
class MapView;
class Node;

// The episode map under the heads-up view: the world layer filling the map's canvas with the episodes'
// backdrops, markers, avatar and clouds on it, and the episode label. Its art and description come from
// the content folder's "Map/" folder, decoded in the background with the scene's other preloads.
namespace MapBuilder {

inline constexpr const char* MANIFEST = "Map/map.json";
// Canvas units per world unit: the screen's reference height is 19.2 world units.
inline constexpr float PIXELS_PER_UNIT = 100.0f;
// Backdrop pixels per world unit: a backdrop stands a quarter taller than the screen, raised so that the
// path with its markers runs above the play button.
inline constexpr float BACKDROP_PIXELS_PER_UNIT = 80.0f;
inline constexpr float BACKDROP_RAISE = 2.2f;

// The map's sprites and description, as the main scene's background loads.
std::vector<SceneManager::Preload> Preloads();

// Builds the map into the canvas, as its first child (under whatever the canvas already holds).
MapView* Build(Node& canvas, Container& container);

} // namespace MapBuilder
} // namespace twinspot
