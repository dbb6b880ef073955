#pragma once

#include <memory>

namespace twinspot {

class Sprite;

// The outlines of the difference markers, drawn once in code: a nine-sliced rounded frame for
// rectangular differences and a ring for round ones (white, tinted by the marker's colour).
namespace MarkerArt {

std::shared_ptr<Sprite> Frame();
std::shared_ptr<Sprite> Ring();

} // namespace MarkerArt
} // namespace twinspot
