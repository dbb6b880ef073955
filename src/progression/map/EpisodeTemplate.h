#pragma once

#include <cstdint>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/CurvePath.h"

namespace twinspot {

// How an episode gets its level markers.
enum class LevelCreationMode : std::int32_t {
    // Markers generated along the episode's path, then the hand-placed ones.
    Generated = 0,
    // Only the hand-placed markers.
    HandPlaced = 1,
};

// The scene data of one episode of the map, from which every copy of it is made. Positions are in the
// episode's own world units, relative to the episode's origin, before its scale.
struct EpisodeTemplate {
    LevelCreationMode levelCreationMode = LevelCreationMode::Generated;
    // Markers generated along the path.
    std::int32_t levelCount = 0;
    // The share of the path's time that the generated markers spread over (the path loops past 1).
    float stepBetweenLevels = 1.0f;
    CurvePath path;
    std::vector<Vector2> handPlacedLevels;
    // The episode's scale on a phone screen (a tablet shows every episode at scale 1).
    Vector3 scale = Vector3::One();
    // The cloud sprites that cover the episode while it is locked.
    std::int32_t cloudCount = 4;
};

} // namespace twinspot
