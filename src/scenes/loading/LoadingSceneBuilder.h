#pragma once

#include <string>
#include <vector>

namespace twinspot {

class Button;
class Image;
class Node;
class Scene;
class Stage;
class Text;
class UiArt;

// The loading scene: the title over the first map background, the progress bar, the version and the
// play and sign-in buttons that appear once the game has loaded.
namespace LoadingSceneBuilder {

// Above every canvas of the main scene, below the connection-error view.
inline constexpr int SORTING_ORDER = 500;

// The sprites the scene uses, for its preloads.
std::vector<std::string> Sprites();
// The one drawn across the screen, which is decoded at half its size: it is never shown larger.
std::vector<std::string> HalfSizeSprites();

// The nodes and components the loading flow drives.
struct Screen {
    Node* root = nullptr; // the canvas, which takes the loading scene's system
    Node* view = nullptr;
    Image* progressBar = nullptr;
    Text* versionText = nullptr;
    Button* playButton = nullptr;
    Text* playButtonText = nullptr;
    Text* subtitleText = nullptr;
    Button* signInButton = nullptr;
    Text* signInButtonText = nullptr;
};

Screen Build(Stage& stage, Scene& scene, UiArt& art);

} // namespace LoadingSceneBuilder
} // namespace twinspot
