/*
 * Builds the find-players window as a node tree and gives its parts to the component that runs it.
 * The holder carries that component, and its child view holds what the player sees. No card is
 * placed in the lists here: BuildItem makes two inactive templates, one for the player and one for
 * the rivals, which go to the window together with the two containers and the spacing. Injection
 * comes last, when the elements are already set.
 */
#include "scenes/opponents/FindPlayersWindowBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/MarkerArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/opponents/FindPlayersWindow.h"
#include "ui/opponents/OpponentItem.h"

namespace twinspot::FindPlayersWindowBuilder {
namespace {

using namespace SceneKit;

// The size of one card; the containers and the list spacing are worked out from it, so they follow
// a change here.
constexpr Vector2 ITEM{760.0f, 160.0f};

Node* BuildItem(Node& parent, UiArt* art, const char* name, Color tint) {
    Node* item = Place(parent, name, TOP, ITEM);
    // The art hangs on this inner node rather than on the item, so the card can slide and fade
    // while the item keeps its place in the list.
    Node* moving = Stretch(*item, "Card");
    // One group over the whole card lets the panel, portrait and name fade together.
    auto* fader = moving->AddComponent<CanvasGroup>();
    Fill(*moving, tint, SceneArt::Get(art, "panel"))->SetRaycastTarget(false);
    Node* slot = Place(*moving, "PortraitSlot", LEFT, {130.0f, 130.0f}, {16.0f, 0.0f});
    Fill(*slot, Color::Rgb(150, 140, 130), MarkerArt::Ring())->SetRaycastTarget(false);
    Node* portraitNode = Stretch(*slot, "Portrait");
    Image* portrait = Fill(*portraitNode, Color::White());
    // Portraits that are not square keep their proportions inside the square slot.
    portrait->SetPreserveAspect(true);
    portrait->SetRaycastTarget(false);
    Node* nameNode = Place(*moving, "Name", LEFT, {560.0f, 100.0f}, {176.0f, 0.0f});
    Text* nameText = Label(*nameNode, "", 52.0f, TextAlignment::MiddleLeft, SceneArt::INK);
    nameText->SetWrapping(false);
    auto* component = item->AddComponent<OpponentItem>();
    component->SetElements(nameText, portrait, moving, fader);
    component->SetTiming(0.35f, 0.35f);
    // The template itself must not appear on the screen, so it is left inactive.
    item->SetActive(false);
    return item;
}

// An icon with a number beside it.
Text* Counter(Node& parent, UiArt* art, const char* name, const char* icon, Vector2 position) {
    // The icon takes 96 of the 260 units on the left and the value 150 on the right, leaving 14
    // between them.
    Node* node = Place(parent, name, TOP, {260.0f, 110.0f}, position);
    Fill(*Place(*node, "Icon", LEFT, {96.0f, 96.0f}), Color::White(), SceneArt::Get(art, icon))->SetRaycastTarget(false);
    Text* text = Label(*Place(*node, "Value", RIGHT, {150.0f, 110.0f}), "", 72.0f, TextAlignment::MiddleCenter,
                       SceneArt::PANEL);
    text->SetWrapping(false);
    return text;
}

} // namespace

FindPlayersWindow* Build(Node& parent, UiArt* art, Container& container) {
    Node* holder = Stretch(parent, "FindPlayersWindow");
    Node* view = Stretch(*holder, "View");
    Fill(*view, SceneArt::BACKGROUND.WithAlpha(0.97f));
    Node* roundNode = Place(*view, "Round", TOP, {900.0f, 130.0f}, {0.0f, -170.0f});
    Text* round = Label(*roundNode, "", 84.0f, TextAlignment::MiddleCenter, SceneArt::GOLD);
    round->SetWrapping(false);
    Text* pictures = Counter(*view, art, "Pictures", "icon_zoom", {-170.0f, -330.0f});
    Text* diffs = Counter(*view, art, "Differences", "icon_check", {170.0f, -330.0f});

    // The rivals' cards first, so that a card sliding in from above passes under the player's card.
    Node* rivals = Place(*view, "OpponentItems", TOP, {ITEM.x, 3.0f * ITEM.y}, {0.0f, -740.0f});
    // The player's card covers 520 to 680 below the top and the rivals start at 740, so 60 units
    // separate them at rest.
    Node* players = Place(*view, "PlayerItems", TOP, {ITEM.x, ITEM.y}, {0.0f, -520.0f});
    Node* knockedOutNode = Place(*view, "KnockedOut", TOP, {900.0f, 130.0f}, {0.0f, -1600.0f});
    Text* knockedOut = Label(*knockedOutNode, "", 56.0f, TextAlignment::MiddleCenter, Color::Rgb(230, 90, 80));
    // The templates sit beside the view, not inside it, which keeps them out of the visible
    // content and of the card containers.
    Node* templates = Stretch(*holder, "Templates");
    Node* playerItem = BuildItem(*templates, art, "PlayerItem", Color::Rgb(255, 236, 170));
    Node* opponentItem = BuildItem(*templates, art, "OpponentItem", SceneArt::PANEL);

    auto* window = holder->AddComponent<FindPlayersWindow>();
    FindPlayersWindow::Elements elements;
    elements.view = view;
    elements.roundText = round;
    elements.picturesCountText = pictures;
    elements.diffCountText = diffs;
    elements.knockedOutText = knockedOut;
    elements.playerItemTemplate = playerItem;
    elements.opponentItemTemplate = opponentItem;
    elements.playerContainer = players;
    elements.itemContainer = rivals;
    // The step from one card to the next: a height of 160 and a gap of 24 make 184.
    elements.itemSpacing = ITEM.y + 24.0f;
    window->SetElements(elements);
    container.Inject(*window);
    return window;
}

} // namespace twinspot::FindPlayersWindowBuilder
