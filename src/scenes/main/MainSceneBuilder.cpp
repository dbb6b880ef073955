#include "scenes/main/MainSceneBuilder.h"

#include "core/di/Borrowed.h"
#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "gameplay/bots/IOpponentsPanel.h"
#include "gameplay/states/screens/IGameplayScreen.h"
#include "gameplay/states/screens/IMissIndicators.h"
#include "scenes/common/SceneKit.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/main/HudBuilder.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/gameplay/UIMissIndicatorLayer.h"
#include "ui/opponents/OpponentsHoldersUi.h"

namespace twinspot::MainSceneBuilder {
namespace {

using namespace SceneKit;

Node* MakeCanvas(Stage& stage, Scene& scene, const char* name, int sortingOrder) {
    Node* root = stage.CreateRoot(name);
    scene.Adopt(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return root;
}

// The match's screen, bound under the interfaces the match states drive.
void BuildGameplay(Node& canvas, UiArt& art, Container& container) {
    const GameplayScreenBuilder::Screen screen = GameplayScreenBuilder::Build(canvas, &art, container);
    container.BindInstance<UIGameplay, IGameplayScreen>(Borrowed(*screen.gameplay));
    container.BindInstance<OpponentsHoldersUi, IOpponentsPanel>(Borrowed(*screen.opponents));
    container.BindInstance<UIMissIndicatorLayer, IMissIndicators>(Borrowed(*screen.indicators));
}

} // namespace

std::vector<std::string> Sprites() {
    return {"map_episode_1", "panel", "panel_blue", "button_green", "button_blue", "button_orange", "button_red",
            "button_grey", "icon_coin", "icon_energy", "icon_energy_unlimited", "icon_aim", "icon_compass",
            "icon_zoom", "icon_star", "icon_star_empty", "icon_check", "icon_clock", "complete_circle",
            "complete_like", "curtain_left", "curtain_right", "miss_indicator", "trail_sparkle", "reward_box_1"};
}

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    Node* map = MakeCanvas(stage, scene, "MapCanvas", 0);
    Fill(*Stretch(*map, "MapBackground"), Color::White(), art.Get("map_episode_1"));
    HudBuilder::Build(*map, art, container);

    Node* gameplay = MakeCanvas(stage, scene, "GameplayCanvas", 10);
    BuildGameplay(*gameplay, art, container);
}

} // namespace twinspot::MainSceneBuilder
