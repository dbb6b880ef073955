#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace twinspot::content {

// A drawn sprite as listed in "Sprites/sprites.json"; border holds the nine-slice insets (left, top,
// right, bottom) of stretchable panels and buttons, all zero for the others.
struct SpriteEntry {
    std::string name;
    std::string file;
    int width = 0;
    int height = 0;
    int border[4] = {0, 0, 0, 0};
};

// Draws the user-interface art: panels and buttons, icons, tournament badges and reward boxes, the
// map's art, curtains, the completion overlay's circle and like badge, the miss indicator, the trail
// sparkle ("Sprites/"), and the avatar portraits ("Avatars/avatar_NN.png").
class SpriteWriter {
public:
    static constexpr int AVATAR_COUNT = 20;

    SpriteWriter(std::filesystem::path root, std::uint64_t seed);

    bool Write(std::ostream& err) const;

private:
    std::filesystem::path _root;
    std::uint64_t _seed;
};

}  // namespace twinspot::content
