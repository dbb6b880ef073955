#pragma once

#include <memory>

namespace twinspot {

class Sprite;

// Pictures drawn in code for the sample scene, so that it needs no content folder.
namespace SampleArt {

// An 800 x 600 landscape: sky, sun, hills, a house.
std::shared_ptr<Sprite> Landscape();
// A 64 x 64 rounded panel with 20-pixel nine-slice borders.
std::shared_ptr<Sprite> Panel();
// A 48 x 48 gold coin, for texts with inline sprites.
std::shared_ptr<Sprite> Coin();

} // namespace SampleArt
} // namespace twinspot
