/*
 * Assembles the whole main scene from the other builders and binds the parts a match drives into
 * the container under their interfaces. Sound is built first, then three canvases in rising
 * sorting order for the map, the gameplay and the results, and finally the windows that are given
 * the stage and the scene instead of a canvas. The order matters, because a builder that injects a
 * component can only offer it what has been bound before. Components are bound through Borrowed,
 * as their nodes belong to the scene.
 */
#include "scenes/main/MainSceneBuilder.h"

#include "core/di/Borrowed.h"
#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "gameplay/bots/IOpponentsPanel.h"
#include "gameplay/states/screens/ICompleteView.h"
#include "gameplay/states/screens/IFindPlayersWindow.h"
#include "gameplay/states/screens/IMatchFailWindow.h"
#include "gameplay/states/screens/IMatchWinWindow.h"
#include "gameplay/states/screens/IMiddleScreen.h"
#include "gameplay/states/screens/IGameplayScreen.h"
#include "gameplay/states/screens/IMissIndicators.h"
#include "scenes/ads/AdsBuilder.h"
#include "scenes/audio/AudioBuilder.h"
#include "scenes/daily/DailyRewardsBuilder.h"
#include "scenes/profile/ProfileBadgeBuilder.h"
#include "scenes/profile/SaveProgressBuilder.h"
#include "scenes/boosters/BoosterBarBuilder.h"
#include "engine/ui/SceneKit.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/main/HudBuilder.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/opponents/FindPlayersWindowBuilder.h"
#include "scenes/results/OverlayBuilder.h"
#include "scenes/results/ResultWindowsBuilder.h"
#include "scenes/settings/SettingsWindowsBuilder.h"
#include "scenes/shop/ShopBuilder.h"
#include "scenes/tournament/TournamentBuilder.h"
#include "scenes/tutorial/TutorialBuilder.h"
#include "scenes/main/DeferredAimPurchase.h"
#include "ui/opponents/FindPlayersWindow.h"
#include "ui/results/MatchFailWindow.h"
#include "ui/results/MatchWinWindow.h"
#include "ui/results/UICompleteView.h"
#include "ui/results/UINotEnoughEnergy.h"
#include "scenes/windows/DesktopKeysBuilder.h"
#include "ui/results/UiMiddleScreen.h"
#include "ui/results/WinRewardItem.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/gameplay/UIMissIndicatorLayer.h"
#include "ui/opponents/OpponentsHoldersUi.h"

namespace twinspot::MainSceneBuilder {
namespace {

using namespace SceneKit;

// Creates a root canvas and has the scene adopt it, so the canvas belongs to this scene and not
// only to the stage. A higher sorting order is drawn on top.
Node* MakeCanvas(Stage& stage, Scene& scene, const char* name, int sortingOrder) {
    Node* root = stage.CreateRoot(name);
    scene.Adopt(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return root;
}

// The match's screen, bound under the interfaces the match states drive.
void BuildGameplay(Node& canvas, UiArt& art, Container& container) {
    auto aimPurchase = std::make_shared<DeferredAimPurchase>();
    container.BindInstance<DeferredAimPurchase, IAimPurchase>(aimPurchase);
    const GameplayScreenBuilder::Screen screen = GameplayScreenBuilder::Build(canvas, &art, container);
    // Built on the gameplay screen's root, not on the canvas, so the bar is part of that screen
    // and is shown and hidden with it.
    const BoosterBarBuilder::Bar boosters = BoosterBarBuilder::Build(*screen.root, *screen.gameplay, &art, container);
    aimPurchase->SetTarget(boosters.aim);
    // The match states ask for the interface only; the concrete type is named here and nowhere
    // else in the binding's use.
    container.BindInstance<UIGameplay, IGameplayScreen>(Borrowed(*screen.gameplay));
    container.BindInstance<OpponentsHoldersUi, IOpponentsPanel>(Borrowed(*screen.opponents));
    container.BindInstance<UIMissIndicatorLayer, IMissIndicators>(Borrowed(*screen.indicators));
    // The complete view is laid out inside the picture area. If the screen has no such node, the
    // view is not built and ICompleteView stays unbound.
    if (Node* area = screen.root->FindDeep("PictureArea")) {
        container.BindInstance<UICompleteView, ICompleteView>(
            Borrowed(*OverlayBuilder::BuildCompleteView(*area, &art, container)));
    }
    container.BindInstance<FindPlayersWindow, IFindPlayersWindow>(
        Borrowed(*FindPlayersWindowBuilder::Build(canvas, &art, container)));
}

// What frames a match, above its screen: the curtains, then the result and energy windows.
void BuildResults(Node& canvas, UiArt& art, Container& container) {
    // The curtains come first and the windows after them on the same canvas, which keeps the
    // windows above the curtains.
    container.BindInstance<UiMiddleScreen, IMiddleScreen>(Borrowed(*OverlayBuilder::BuildCurtains(canvas, &art, container)));
    container.BindInstance<MatchWinWindow, IMatchWinWindow>(
        Borrowed(*ResultWindowsBuilder::BuildWinWindow(canvas, &art, container)));
    container.BindInstance<MatchFailWindow, IMatchFailWindow>(
        Borrowed(*ResultWindowsBuilder::BuildFailWindow(canvas, &art, container)));
    // Bound under its own class, as it has no separate interface here.
    container.BindInstance<UINotEnoughEnergy>(Borrowed(*ResultWindowsBuilder::BuildNotEnoughEnergy(canvas, &art, container)));
}

} // namespace

// Lists the art the main scene's builders ask for by name, with the tournament's own list
// appended, so sprites added there are picked up without a change here.
std::vector<std::string> Sprites() {
    std::vector<std::string> sprites{"panel", "panel_blue", "button_green", "button_blue", "button_orange", "button_red",
                                     "button_grey", "icon_coin", "icon_energy", "icon_energy_unlimited", "icon_aim", "icon_compass",
                                     "icon_zoom", "icon_star", "icon_star_empty", "icon_check", "icon_clock", "complete_circle",
                                     "complete_like", "curtain_left", "curtain_right", "miss_indicator", "trail_sparkle",
                                     "icon_rating", "icon_lock", "icon_settings", "icon_plus", "icon_video"};
    // The reward boxes and the place badges of the tournament.
    const std::vector<std::string> tournament = TournamentBuilder::Sprites();
    sprites.insert(sprites.end(), tournament.begin(), tournament.end());
    return sprites;
}

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    // The sounds first: screens take the sound effects when they are injected.
    Node* sound = stage.CreateRoot("Sound");
    scene.Adopt(sound);
    // The result is kept because the ads builder needs its mixer further down.
    const AudioBuilder::Audio audio = AudioBuilder::Build(*sound, container);

    // The three canvases use 0, 10 and 20, which leaves room between them and stays below the
    // loading canvas at 500 and the connection-error canvas at 1000.
    Node* map = MakeCanvas(stage, scene, "MapCanvas", 0);
    MapBuilder::Build(*map, container);
    HudBuilder::Build(*map, art, container);
    ProfileBadgeBuilder::Build(*map, art, container);

    Node* gameplay = MakeCanvas(stage, scene, "GameplayCanvas", 10);
    BuildGameplay(*gameplay, art, container);

    // Shared by the result windows, the daily rewards, the progress saving, the ads and the
    // desktop keys, so all of these lie above the gameplay canvas.
    Node* results = MakeCanvas(stage, scene, "ResultsCanvas", 20);
    BuildResults(*results, art, container);
    DailyRewardsBuilder::Build(*results, art, container);
    SaveProgressBuilder::Build(*results, art, container);
    AdsBuilder::Build(*results, art, container, audio.mixer);
    DesktopKeysBuilder::Build(*results, art, container);

    // These builders get the stage and the scene rather than a parent node, so they can create
    // root nodes of their own.
    SettingsWindowsBuilder::Build(stage, scene, art, container);
    ShopBuilder::Build(stage, scene, art, container);
    TournamentBuilder::Build(stage, scene, art, container);
    SaveProgressBuilder::BuildLoadingVariant(stage, scene, art, container);
    TutorialBuilder::Build(stage, scene, art, container);
}

} // namespace twinspot::MainSceneBuilder
