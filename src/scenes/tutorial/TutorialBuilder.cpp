/*
 * Adds the tutorial's overlay to a scene whose other screens already exist, and starts the manager
 * that uses it. Build puts the veils and the bubble and arrow templates on one canvas and the
 * blockers on a second, higher one, all switched off. It then looks up nodes of the gameplay, map
 * and settings canvases by name and gives them Anchor ids, or adds empty nodes as places for
 * bubbles and arrows. Last it binds, injects and fills the manager and initialises it. An element
 * that can't be found loses its anchor but doesn't stop the build.
 */
#include "scenes/tutorial/TutorialBuilder.h"

#include <memory>
#include <string>

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "engine/anchors/Anchor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "ui/boosters/UiAimTip.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/tutorial/TutorialDialog.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialVeil.h"

namespace twinspot::TutorialBuilder {
namespace {

using namespace SceneKit;

constexpr Color VEIL_COLOR = Color::Rgb(0, 0, 0).WithAlpha(0.62f);
constexpr Color ARROW_COLOR = Color::Rgb(255, 206, 48);
constexpr Color BUBBLE_INK = Color::Rgb(52, 44, 40);
constexpr Vector2 BUBBLE_SIZE{880.0f, 380.0f};

Node* Canvas(Stage& stage, Scene& scene, const char* name, int order) {
    Node* root = stage.CreateRoot(name);
    scene.Adopt(root);
    // The component's type is written twinspot::Canvas because this function's own name hides it
    // here.
    root->AddComponent<twinspot::Canvas>()->SetSortingOrder(order);
    return root;
}

TutorialVeil* Veil(Node& canvas, const char* name) {
    Node* node = Stretch(canvas, name);
    Fill(*node, VEIL_COLOR);
    auto* veil = node->AddComponent<TutorialVeil>();
    node->SetActive(false);
    return veil;
}

// A clear image that swallows every press.
Node* Blocker(Node& canvas, const char* name) {
    Node* node = Stretch(canvas, name);
    // Fully transparent, yet still a raycast target, since the flag isn't switched off as it is
    // for the bubble and the arrow. Switching it off would let the presses through.
    Fill(*node, Color::White().WithAlpha(0.0f));
    node->SetActive(false);
    return node;
}

TutorialDialog* DialogTemplate(Node& templates, UiArt& art) {
    Node* bubble = Place(templates, "TutorialDialog", CENTER, BUBBLE_SIZE);
    Fill(*bubble, Color::White(), art.Get("panel"))->SetRaycastTarget(false);
    Node* textNode = Stretch(*bubble, "Text", 40.0f, 24.0f, 40.0f, 24.0f);
    Text* text = Label(*textNode, "", 46.0f, TextAlignment::MiddleCenter, BUBBLE_INK);
    text->SetWrapping(true);
    auto* localised = textNode->AddComponent<StyledTextLocalizationComponentWithParameters>();
    auto* dialog = bubble->AddComponent<TutorialDialog>();
    dialog->SetText(localised);
    bubble->SetActive(false);
    return dialog;
}

// An arrow pointing down (a lesson turns it), centred on its node: a shaft and a two-bar head.
Node* ArrowTemplate(Node& templates) {
    Node* arrow = Place(templates, "TutorialArrow", CENTER, {0.0f, 0.0f});
    Fill(*Place(*arrow, "Shaft", CENTER, {40.0f, 120.0f}, {0.0f, 30.0f}), ARROW_COLOR)->SetRaycastTarget(false);
    // The left bar (side -1) sits at x -26 turned by 40, the right one (side 1) at x 26 turned by
    // -40. As mirror images they meet in a point below the shaft, whose lower end is at 30 - 60 =
    // -30.
    for (const float side : {-1.0f, 1.0f}) {
        Node* bar = Place(*arrow, side < 0.0f ? "HeadLeft" : "HeadRight", CENTER, {36.0f, 110.0f},
                          {side * 26.0f, -50.0f});
        bar->SetLocalRotation(-side * 40.0f);
        Fill(*bar, ARROW_COLOR)->SetRaycastTarget(false);
    }
    arrow->SetActive(false);
    return arrow;
}

// Returns null and logs an error both when the root canvas is missing and when the node under it
// is. Name and Spot skip a null, so a renamed node shows up as a log entry and a missing anchor,
// not as a crash.
Node* FindIn(const Scene& scene, const char* root, const char* name) {
    Node* top = scene.FindRoot(root);
    Node* node = top != nullptr ? top->FindDeep(name) : nullptr;
    if (node == nullptr) {
        Log::Error("TutorialBuilder", std::string("no ") + name + " under " + root + ": its anchor is missing");
    }
    return node;
}

void Name(Node* node, const char* anchor) {
    if (node != nullptr) {
        node->AddComponent<Anchor>(anchor);
    }
}

// An empty node placed on another screen, where a lesson's bubble or arrow goes.
void Spot(Node* parent, const char* anchor, Vector2 where, Vector2 position) {
    if (parent != nullptr) {
        // The new node is a child of the given one, so it moves with that element. It has no size
        // because it only marks a point.
        Name(Place(*parent, anchor, where, {0.0f, 0.0f}, position), anchor);
    }
}

void MatchAnchors(const Scene& scene) {
    Node* screen = FindIn(scene, "GameplayCanvas", "GameplayScreen");
    Spot(screen, "Tutorial01Anchor", CENTER, {0.0f, -560.0f});
    Node* bar = FindIn(scene, "GameplayCanvas", "BoosterBar");
    Spot(bar, "Tutorial02Anchor", TOP, {0.0f, 470.0f});
    Spot(bar, "Tutorial03Anchor", TOP, {0.0f, 470.0f});
    Spot(bar, "Tutorial04Anchor", TOP, {0.0f, 470.0f});
    Spot(screen, "BotAnchor", TOP, {0.0f, -520.0f});
    Node* panel = FindIn(scene, "GameplayCanvas", "OpponentsPanel");
    // Entries is looked up without FindIn, so its absence leaves no log entry; a missing panel
    // does.
    Name(panel != nullptr ? panel->Find("Entries") : nullptr, "PlayersAnchor");
    Name(FindIn(scene, "GameplayCanvas", "AimButton"), "Tip01");
    Name(FindIn(scene, "GameplayCanvas", "CompassButton"), "Tip02");
    Name(FindIn(scene, "GameplayCanvas", "ZoomButton"), "Tip03");
}

void MapAnchors(const Scene& scene) {
    Node* hud = FindIn(scene, "MapCanvas", "Hud");
    Spot(hud, "TutorialMetaNameInputDialogAnchor", CENTER, {0.0f, 200.0f});
    Node* play = FindIn(scene, "MapCanvas", "HudPlayButton");
    Name(play, "TutorialMetaPlayButtonAnchor");
    Spot(hud, "TutorialNextLevelButtonAnchor", BOTTOM, {0.0f, 820.0f});
    Node* tournament = FindIn(scene, "MapCanvas", "HudTournamentButton");
    Name(tournament, "TutorialTournamentButton");
    // Both points hang on the button itself and follow it wherever it is placed: the arrow's 150
    // under its bottom, the text's 470 under it and 380 to the right.
    Spot(tournament, "TutorialTournamentArrowAnchor", BOTTOM, {0.0f, -150.0f});
    Spot(tournament, "TutorialTournamentTextAnchor", BOTTOM, {380.0f, -470.0f});
}

void ProfileAnchors(const Scene& scene) {
    Node* window = FindIn(scene, "SettingsCanvas", "ProfileWindow");
    Node* panel = window != nullptr ? window->Find("Panel") : nullptr;
    // Everything below hangs on the panel, so without it none of the profile anchors is made. The
    // lookups after this use plain Find, and an element they miss is passed over without a log
    // entry.
    if (panel == nullptr) {
        return;
    }
    Name(panel, "ProfileInfoWindow");
    Name(panel->Find("NameLabel"), "TutorialMetaNameLabelAnchor");
    Node* field = panel->Find("ProfileNameField");
    Name(field, "TutorialMetaNameInputAnchor");
    Name(field != nullptr ? field->Find("Typed") : nullptr, "InputNameText");
    Name(panel->Find("Avatars"), "TutorialMetaAvatarsAnchor");
    Name(panel->Find("ProfileSaveButton"), "TutorialMetaApplyButtonAnchor");
    Spot(panel, "TutorialMetaAvatarDialogAnchor", BOTTOM, {0.0f, 360.0f});
}

} // namespace

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    Node* veils = Canvas(stage, scene, "TutorialCanvas", VEIL_ORDER);
    TutorialManager::Elements elements;
    elements.veil = Veil(*veils, "TutorialVeil");
    elements.metaVeil = Veil(*veils, "TutorialMetaVeil");
    Node* templates = Stretch(*veils, "TutorialTemplates");
    elements.dialogTemplate = DialogTemplate(*templates, art);
    elements.arrowTemplate = ArrowTemplate(*templates);
    Node* blockers = Canvas(stage, scene, "TutorialBlockerCanvas", BLOCKER_ORDER);
    elements.blocker = Blocker(*blockers, "TutorialBlocker");
    elements.metaBlocker = Blocker(*blockers, "TutorialMetaBlocker");

    MatchAnchors(scene);
    MapAnchors(scene);
    ProfileAnchors(scene);

    // The manager is bound and injected, then given its elements and the aim tip, and only then
    // initialised, so that Initialize finds them in place. The aim tip stays unset if the aim
    // button is missing.
    auto manager = std::make_shared<TutorialManager>();
    container.BindInstance<TutorialManager>(manager);
    container.Inject(*manager);
    manager->SetElements(elements);
    if (Node* aim = FindIn(scene, "GameplayCanvas", "AimButton")) {
        manager->SetAimTip(aim->GetComponent<UiAimTip>());
    }
    manager->Initialize();
}

} // namespace twinspot::TutorialBuilder
