/*
 * Builds the loading canvas and returns pointers to the parts that change while the game loads.
 * The root is adopted by the given scene, then filled with the background, the title plate, the
 * progress bar, the version and the two buttons. Subtitle, version and button captions start
 * empty, and nothing is hidden here, so the caller decides what shows and when.
 */
#include "scenes/loading/LoadingSceneBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/common/UiArt.h"

namespace twinspot::LoadingSceneBuilder {
namespace {

using namespace SceneKit;

constexpr Vector2 BAR_SIZE{760.0f, 56.0f};

} // namespace

// These are the sprites Build fetches with art.Get; the background goes through GetHalfSize and is
// listed separately below.
std::vector<std::string> Sprites() {
    return {"panel", "panel_blue", "button_green", "button_blue"};
}

std::vector<std::string> HalfSizeSprites() {
    return {"map_episode_1"};
}

Screen Build(Stage& stage, Scene& scene, UiArt& art) {
    Node* root = stage.CreateRoot("LoadingCanvas");
    scene.Adopt(root);
    // Over the main scene, which is built beneath it while it loads, until the player leaves it.
    root->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);

    Node* view = Stretch(*root, "LoadingView");
    Node* background = Stretch(*view, "Background");
    Fill(*background, Color::White(), art.GetHalfSize("map_episode_1"));

    Node* titlePlate = Place(*view, "TitlePlate", TOP, {900.0f, 300.0f}, {0.0f, -260.0f});
    Fill(*titlePlate, Color{1.0f, 1.0f, 1.0f, 0.92f}, art.Get("panel"));
    // The insets divide the 300-high plate: the title gets 300 - 90 - 20 = 190 units of height,
    // the subtitle 300 - 30 - 190 = 80.
    Label(*Stretch(*titlePlate, "Title", 20.0f, 90.0f, 20.0f, 20.0f), "Twinspot", 130.0f, TextAlignment::MiddleCenter,
          Color::Rgb(40, 70, 130));
    Text* subtitle = Label(*Stretch(*titlePlate, "Subtitle", 20.0f, 30.0f, 20.0f, 190.0f), "", 48.0f,
                           TextAlignment::MiddleCenter, Color::Rgb(90, 110, 150));

    Node* barFrame = Place(*view, "ProgressFrame", BOTTOM, BAR_SIZE, {0.0f, 520.0f});
    Fill(*barFrame, Color{0.15f, 0.2f, 0.3f, 0.85f}, art.Get("panel"));
    // An inset of 10 on each side leaves a 740 by 36 fill, so the frame stays visible as a border.
    Node* barFill = Stretch(*barFrame, "ProgressFill", 10.0f, 10.0f, 10.0f, 10.0f);
    Image* bar = Fill(*barFill, Color::Rgb(110, 210, 120), art.Get("panel_blue"));
    // The node keeps its full size and progress is shown by the fill amount, from 0 for empty to 1
    // for full; the bar starts empty.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);

    Node* version = Place(*view, "Version", BOTTOM_RIGHT, {300.0f, 60.0f}, {-30.0f, 20.0f});
    Text* versionText = Label(*version, "", 36.0f, TextAlignment::MiddleRight, Color{1.0f, 1.0f, 1.0f, 0.85f});

    Button* play = MakeButton(*view, "PlayButton", "", BOTTOM, {520.0f, 190.0f}, {0.0f, 240.0f}, Color::White(),
                              art.Get("button_green"), 80.0f);
    // The caption is the button's first child, as MakeButton lays it out.
    auto* playText = play->GetNode().Child(0)->GetComponent<Text>();
    Button* signIn = MakeButton(*view, "SignInButton", "", BOTTOM, {400.0f, 120.0f}, {0.0f, 90.0f}, Color::White(),
                                art.Get("button_blue"), 52.0f);
    auto* signInText = signIn->GetNode().Child(0)->GetComponent<Text>();

    // The order must match the fields of Screen. The play caption and the subtitle are neighbours
    // of the same type, so swapping them would still compile.
    return {root, view, bar, versionText, play, playText, subtitle, signIn, signInText};
}

} // namespace twinspot::LoadingSceneBuilder
