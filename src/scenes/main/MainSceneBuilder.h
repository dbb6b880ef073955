#pragma once

#include <string>
#include <vector>

namespace twinspot {

class Container;
class Scene;
class Stage;
class UiArt;

// The main scene: the episode map with the heads-up view, and the match's screens above it.
namespace MainSceneBuilder {

std::vector<std::string> Sprites();

// Builds the scene's nodes and scene objects into the scene's container (already installed).
void Build(Stage& stage, Scene& scene, UiArt& art, Container& container);

} // namespace MainSceneBuilder
} // namespace twinspot
