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

} // namespace SampleArt
} // namespace twinspot
