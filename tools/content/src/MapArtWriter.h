#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace twinspot::content {

// A point of an episode's path as a fraction of the backdrop: x from the left edge, y from the bottom.
using PathPoint = std::array<double, 2>;

// Draws the level map's art into "Map/": one backdrop per episode, painted from the episode's picture
// theme with a few of its objects and the path of the level markers, its edges blended into the
// neighbouring episodes' (the last one into the first, as the game repeats them); the six marker looks,
// the avatar marker and the clouds that cover a locked episode. "Map/map.json" lists the backdrops with
// their theme and path (a chain of cubic Bezier segments: anchor, two handles, anchor, ...) and the
// sprites with their size. The map draws from random streams of its own, so no other file depends on it.
class MapArtWriter {
public:
    MapArtWriter(std::filesystem::path root, std::uint64_t seed);

    // The path of an episode; the same seed and index give the same path.
    std::vector<PathPoint> Path(int episode) const;

    bool Write(std::ostream& err) const;

private:
    std::filesystem::path _root;
    std::uint64_t _seed;
};

}  // namespace twinspot::content
