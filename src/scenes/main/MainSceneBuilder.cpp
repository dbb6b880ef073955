#include "scenes/main/MainSceneBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/common/SceneKit.h"
#include "scenes/common/UiArt.h"

namespace twinspot::MainSceneBuilder {

using namespace SceneKit;

std::vector<std::string> Sprites() {
    return {"map_episode_1", "panel", "panel_blue", "button_green", "button_blue", "button_orange", "button_red",
            "button_grey", "icon_coin", "icon_energy", "icon_energy_unlimited"};
}

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    static_cast<void>(container);
    Node* map = stage.CreateRoot("MapCanvas");
    scene.Adopt(map);
    map->AddComponent<Canvas>();
    Fill(*Stretch(*map, "MapBackground"), Color::White(), art.Get("map_episode_1"));
}

} // namespace twinspot::MainSceneBuilder
