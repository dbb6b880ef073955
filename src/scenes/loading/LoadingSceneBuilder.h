#pragma once

#include <string>
#include <vector>

#include "startup/LoadingScreenSystem.h"

namespace twinspot {

class Scene;
class Stage;
class UiArt;

// The loading scene: the title over the first map background, the progress bar, the version and the
// play button that appears once the game has loaded.
namespace LoadingSceneBuilder {

// The sprites the scene uses, for its preloads.
std::vector<std::string> Sprites();

LoadingScreenSystem* Build(Stage& stage, Scene& scene, UiArt& art, LoadingScreenSystem::Dependencies dependencies);

} // namespace LoadingSceneBuilder
} // namespace twinspot
