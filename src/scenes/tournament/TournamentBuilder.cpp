/*
 * Builds the tournament's two windows and the reward box as node trees on one canvas and connects
 * them to the components that run them. Build makes the hidden templates, the tooltips and one
 * avatar pool first, since both windows take them. In each window the component sits on a root
 * that is left active, while a child view starts hidden. The component receives its nodes through
 * an Elements struct, is injected from the container and gets its button's clicks. The results
 * window also takes the reward box and is offered to the map's popups.
 */
#include "scenes/tournament/TournamentBuilder.h"

#include <memory>

#include "core/di/Container.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/rewards/UICurrencyUpdater.h"
#include "engine/anchors/Anchor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "economy/rewards/PopupRewardElement.h"
#include "scenes/common/RewardElementBuilder.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "scenes/tournament/LeaderboardRowBuilder.h"
#include "services/backend/PlayerInfoController.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/scroll/PinningScroll.h"
#include "ui/tournament/AvatarsPool.h"
#include "ui/tournament/LeaderboardElement.h"
#include "ui/tournament/UIReceiveTournamentReward.h"
#include "ui/tournament/UITournament.h"
#include "ui/tournament/UITournamentEnd.h"
#include "ui/windows/MapPopups.h"

namespace twinspot::TournamentBuilder {
namespace {

using namespace SceneKit;

// Below the tutorial's veils (90) and blockers (2000), so a lesson can cover these windows.
constexpr int SORTING_ORDER = 30;
constexpr Color SHADE = Color::Rgb(0, 0, 0).WithAlpha(0.6f);
// The box darkens the results behind it more, so that the rewards stand out.
constexpr Color BOX_SHADE = Color::Rgb(0, 0, 0).WithAlpha(0.82f);
constexpr Vector2 PANEL_SIZE{980.0f, 1560.0f};
constexpr Vector2 VIEWPORT_SIZE{900.0f, 1060.0f};

// A text filled from its localisation key; until the key is looked up it shows the English text.
Text* Localised(Node& parent, const char* name, const char* key, const char* english, float size, Vector2 anchor,
                Vector2 box, Vector2 position, Color color) {
    Node* node = Place(parent, name, anchor, box, position);
    Text* text = Label(*node, english, size, TextAlignment::MiddleCenter, color);
    node->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    return text;
}

Button* LocalisedButton(Node& parent, UiArt& art, const char* name, const char* key, const char* english,
                        Vector2 position) {
    Button* button =
        MakeButton(parent, name, english, BOTTOM, {520.0f, 150.0f}, position, Color::White(), art.Get("button_green"), 60.0f);
    if (Node* caption = button->GetNode().Find("Caption")) {
        caption->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    }
    return button;
}

// The dark backdrop over the whole screen that takes the taps meant for what lies behind the window.
Node* View(Node& root, const char* name) {
    Node* view = Stretch(root, name);
    Node* backdrop = Stretch(*view, "Backdrop");
    Fill(*backdrop, SHADE);
    // The button has no click handler; it is there to catch the press. A press scale of 1 keeps
    // the backdrop at full size, so its edges don't pull in and bare the screen behind.
    backdrop->AddComponent<Button>()->SetPressScale(1.0f);
    return view;
}

Node* Panel(Node& view, UiArt& art) {
    Node* panel = Place(view, "Panel", CENTER, PANEL_SIZE);
    // The panel's picture is no raycast target, so a tap on it falls through to the backdrop
    // behind, which swallows it.
    Fill(*panel, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);
    return panel;
}

struct Scroll {
    Node* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
};

Scroll MakeScroll(Node& panel, Vector2 size, Vector2 position) {
    Node* viewport = Place(panel, "Viewport", TOP, size, position);
    Fill(*viewport, SceneArt::PANEL_DARK.WithAlpha(0.12f));
    viewport->AddComponent<RectMask>();
    // The content starts exactly as large as the viewport, so it has to grow before anything can
    // scroll. In the standings, 1060 holds seven rows of 140 (980) and part of an eighth, gaps not
    // counted.
    Node* content = Place(*viewport, "Content", TOP, {size.x, size.y});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    return {viewport, scroll, content};
}

std::shared_ptr<AvatarsPool> MakeAvatars(Container& container) {
    const auto info = container.TryResolve<PlayerInfoController>();
    std::vector<std::shared_ptr<Sprite>> builtIn;
    if (info) {
        builtIn = info->ProfileIcons();
    }
    // The callback holds the controller weakly, so the pool doesn't prolong its life, and asks for
    // the icon on each call, so a changed picture is picked up. It returns null once the
    // controller is gone, or if the container had none; in that case the built-in list is empty
    // too.
    return std::make_shared<AvatarsPool>(std::move(builtIn), [weak = std::weak_ptr<PlayerInfoController>(info)] {
        const auto live = weak.lock();
        return live ? live->PlayerIcon() : nullptr;
    });
}

// Measured from the top of the 1560-high panel, the header takes 40 to 160, the timer 170 to 250,
// the viewport 280 to 1340 and the close button 1360 to 1510 (50 up from the bottom, 150 high).
// Changing one height means moving its neighbours.
void BuildStandings(Node& canvas, Node& templates, UiArt& art, Container& container,
                    const std::shared_ptr<AvatarsPool>& avatars, TooltipsService* tooltips, Node* tooltipContent) {
    Node* root = Stretch(canvas, "TournamentWindow");
    Node* view = View(*root, "View");
    Node* panel = Panel(*view, art);
    Localised(*panel, "Header", HEADER_KEY, "Tournament", 84.0f, TOP, {900.0f, 120.0f}, {0.0f, -40.0f},
              SceneArt::INK);
    Node* timerPill = Place(*panel, "Timer", TOP, {620.0f, 80.0f}, {0.0f, -170.0f});
    Fill(*timerPill, SceneArt::PANEL_DARK, art.Get("panel_blue"))->SetRaycastTarget(false);
    Text* timer = Label(*timerPill, "", 44.0f, TextAlignment::MiddleCenter);

    const Scroll scroll = MakeScroll(*panel, VIEWPORT_SIZE, {0.0f, -280.0f});
    LeaderboardElement* row = LeaderboardRowBuilder::Build(templates, art, "Row", tooltips, tooltipContent);
    // The player's row pinned to the viewport's edges while his real row is scrolled out of sight.
    LeaderboardElement* topPinned = LeaderboardRowBuilder::Build(*scroll.viewport, art, "PinnedTop", tooltips, tooltipContent);
    // The pinned rows are children of the viewport and not of the content, so scrolling the
    // content doesn't move them, while the viewport's mask still clips them.
    LeaderboardElement* bottomPinned =
        LeaderboardRowBuilder::Build(*scroll.viewport, art, "PinnedBottom", tooltips, tooltipContent);
    // A row comes anchored to its parent's top, which suits the top one. This one has to be
    // anchored anew to the bottom, with the row's size given again.
    bottomPinned->GetNode().SetFixed(BOTTOM, {LeaderboardRowBuilder::ROW_WIDTH, LeaderboardRowBuilder::ROW_HEIGHT});
    auto* pinning = scroll.viewport->AddComponent<PinningScroll>();
    pinning->Setup(&topPinned->GetNode(), &bottomPinned->GetNode(), scroll.scroll, scroll.viewport);

    Node* loading = Stretch(*scroll.viewport, "Loading");
    Localised(*loading, "Text", LOADING_KEY, "Loading…", 56.0f, CENTER, {800.0f, 100.0f}, {}, SceneArt::INK);
    Button* close = LocalisedButton(*panel, art, "TournamentCloseButton", CLOSE_KEY, "Close", {0.0f, 50.0f});

    // The component goes on the root and not on the view, because the view is what gets hidden
    // below and the component's own node has to stay active.
    auto* window = root->AddComponent<UITournament>();
    UITournament::Elements elements;
    elements.view = view;
    elements.loadingView = loading;
    elements.timerText = timer;
    elements.scroll = scroll.scroll;
    elements.content = scroll.content;
    elements.rowTemplate = &row->GetNode();
    elements.pinning = pinning;
    elements.topPinned = topPinned;
    elements.bottomPinned = bottomPinned;
    window->SetElements(elements);
    window->SetAvatars(avatars);
    container.Inject(*window);
    close->OnClick().Add(window, &UITournament::OnCloseClick).Release();
    view->SetActive(false);
}

// The box has one full-screen button for both hints, open and claim. Each tap arrives at OnTap, so
// telling the stages apart is the component's job.
UIReceiveTournamentReward* BuildRewardBox(Node& root, Node& templates, UiArt& art, Container& container) {
    Node* view = Stretch(root, "RewardBox");
    Node* backdrop = Stretch(*view, "RewardBoxTapArea");
    // Over the results' own backdrop the two shades multiply: 0.4 times 0.18 leaves about 7
    // percent of what lies behind both.
    Fill(*backdrop, BOX_SHADE);
    auto* tap = backdrop->AddComponent<Button>();
    tap->SetPressScale(1.0f);
    backdrop->AddComponent<Anchor>("RewardBoxTapArea");

    // The art has one picture per box: the open box shows it dimmed behind the rewards.
    Node* box = Place(*view, "Box", CENTER, {520.0f, 470.0f}, {0.0f, 160.0f});
    Image* top = Fill(*Stretch(*box, "Closed"), Color::White());
    top->SetRaycastTarget(false);
    top->SetPreserveAspect(true);
    Node* appear = Place(*box, "AppearPosition", CENTER, {10.0f, 10.0f});
    Node* rewards = Place(*view, "Rewards", CENTER, {1000.0f, 260.0f}, {0.0f, -330.0f});

    // The open hint (y -305 to -195) lies across the rewards' strip (-460 to -200), the claim hint
    // (-615 to -505) below it. So only the claim hint can share the screen with the rewards
    // without covering them.
    Text* tapToOpen = Localised(*view, "TapToOpen", TAP_TO_OPEN_KEY, "Tap to open", 64.0f, CENTER, {900.0f, 110.0f},
                                {0.0f, -250.0f}, Color::White());
    Text* tapToClaim = Localised(*view, "TapToClaim", TAP_TO_CLAIM_KEY, "Tap to claim", 64.0f, CENTER,
                                 {900.0f, 110.0f}, {0.0f, -560.0f}, Color::White());

    Node* placeholder = Place(templates, "RewardPlaceholder", CENTER, {180.0f, 230.0f});
    Fill(*placeholder, Color::White().WithAlpha(0.18f), art.Get("panel"))->SetRaycastTarget(false);
    Node* item = &RewardElementBuilder::Build(templates, art, "RewardItem", CENTER, {}, 170.0f)->GetNode();
    item->SetActive(false);
    // The count under the icon on the dark backdrop.
    if (Text* count = item->Find("Count") != nullptr ? item->Find("Count")->GetComponent<Text>() : nullptr) {
        count->SetColor(Color::White());
    }

    // Where the rewards fly: the balances at the top of the screen.
    Node* balances = Place(*view, "Balances", TOP, {1040.0f, 120.0f}, {0.0f, -40.0f});
    const auto currencies = container.TryResolve<CurrencyManager>();
    // Builds one balance pill and returns its icon's node, so that flying rewards aim at the icon
    // and not at the pill's middle. The updater gets a plain pointer to the currency manager, null
    // when the container has none. The shared_ptr here ends with the function, so the manager has
    // to be kept alive elsewhere.
    const auto balance = [&](const char* name, const char* sprite, const char* currency, Vector2 anchor) {
        Node* panel = Place(*balances, name, anchor, {320.0f, 110.0f});
        Fill(*panel, SceneArt::PANEL_DARK, art.Get("panel_blue"))->SetRaycastTarget(false);
        Image* icon = Fill(*Place(*panel, "Icon", LEFT, {110.0f, 110.0f}, {-20.0f, 0.0f}), Color::White(), art.Get(sprite));
        icon->SetRaycastTarget(false);
        icon->SetPreserveAspect(true);
        Text* amount = Label(*Place(*panel, "Amount", RIGHT, {210.0f, 90.0f}, {-10.0f, 0.0f}), "0", 52.0f,
                             TextAlignment::MiddleCenter);
        auto* updater = panel->AddComponent<UICurrencyUpdater>();
        updater->SetCurrencyManager(currencies.get());
        updater->SetCurrencyId(currency);
        updater->SetText(amount);
        return &icon->GetNode();
    };
    Node* energyTarget = balance("Energy", "icon_energy", CurrencyConstants::ENERGY, LEFT);
    Node* coinTarget = balance("Coins", "icon_coin", CurrencyConstants::SOFT, RIGHT);
    Node* flyingIcon = Place(templates, "FlyingIcon", CENTER, {96.0f, 96.0f});
    Fill(*flyingIcon, Color::White())->SetRaycastTarget(false);
    flyingIcon->GetComponent<Image>()->SetPreserveAspect(true);

    auto* reward = view->AddComponent<UIReceiveTournamentReward>();
    UIReceiveTournamentReward::Elements elements;
    elements.view = view;
    elements.boxTop = top;
    elements.tapToOpenText = tapToOpen;
    elements.tapToClaimText = tapToClaim;
    elements.rewardsContainer = rewards;
    elements.rewardItemTemplate = item;
    elements.placeholderTemplate = placeholder;
    elements.rewardItemAppearPosition = appear;
    reward->SetElements(elements);
    std::vector<UIReceiveTournamentReward::BoxSprites> sprites;
    for (int rank = 1; rank <= 5; ++rank) {
        const auto sprite = art.Get("reward_box_" + std::to_string(rank));
        // Rank 1 lands at index 0 and rank 5 at index 4, so a lookup by rank has to subtract one.
        // The second picture is null because there is no separate art for an open box.
        sprites.push_back({sprite, nullptr});
    }
    reward->SetBoxSprites(std::move(sprites));
    reward->SetCurrencyManager(currencies.get());
    reward->Flights().SetIconTemplate(flyingIcon);
    reward->Flights().SetCoinTarget(coinTarget);
    reward->Flights().SetEnergyTarget(energyTarget);
    // This screen has no balance for rating, so rating rewards fly to the energy one.
    reward->Flights().SetRatingTarget(energyTarget);
    tap->OnClick().Add(reward, &UIReceiveTournamentReward::OnTap).Release();
    view->SetActive(false);
    return reward;
}

// The list is shorter than in the standings to leave room for the player's own place. Below the
// panel's top the viewport runs from 190 to 1090, the block with his row from 1110 to 1350, and
// the button starts at 1360.
void BuildResults(Node& canvas, Node& templates, UiArt& art, Container& container,
                  const std::shared_ptr<AvatarsPool>& avatars, TooltipsService* tooltips, Node* tooltipContent) {
    Node* root = Stretch(canvas, "TournamentEndWindow");
    Node* view = View(*root, "View");
    Node* panel = Panel(*view, art);
    Localised(*panel, "Header", END_HEADER_KEY, "Tournament results", 80.0f, TOP, {900.0f, 120.0f},
              {0.0f, -40.0f}, SceneArt::INK);
    const Scroll scroll = MakeScroll(*panel, {VIEWPORT_SIZE.x, 900.0f}, {0.0f, -190.0f});
    LeaderboardElement* row = LeaderboardRowBuilder::Build(templates, art, "ResultRow", tooltips, tooltipContent);
    Node* loading = Stretch(*scroll.viewport, "Loading");
    Localised(*loading, "Text", LOADING_KEY, "Loading…", 56.0f, CENTER, {800.0f, 100.0f}, {}, SceneArt::INK);

    // The player's own standing, when he finished below the rewarded places.
    Node* ownBlock = Place(*panel, "Own", TOP, {VIEWPORT_SIZE.x, 240.0f}, {0.0f, -1110.0f});
    Localised(*ownBlock, "YourPlace", END_OWN_KEY, "Your place", 52.0f, TOP, {900.0f, 80.0f}, {}, SceneArt::INK);
    LeaderboardElement* own = LeaderboardRowBuilder::Build(*ownBlock, art, "OwnRow", tooltips, tooltipContent);
    own->GetNode().SetAnchoredPosition({0.0f, -90.0f});
    // Rows come hidden from their builder. This one is switched on here and its block is hidden
    // instead, so the heading and the row appear together.
    own->GetNode().SetActive(true);
    ownBlock->SetActive(false);
    Button* exit = LocalisedButton(*panel, art, "TournamentEndExitButton", END_EXIT_KEY, "Continue", {0.0f, 50.0f});
    // The box hangs under the root beside the view, so hiding the results view doesn't hide the
    // box.
    UIReceiveTournamentReward* box = BuildRewardBox(*root, templates, art, container);

    auto* window = root->AddComponent<UITournamentEnd>();
    UITournamentEnd::Elements elements;
    elements.view = view;
    elements.loadingView = loading;
    elements.content = scroll.content;
    elements.rowTemplate = &row->GetNode();
    elements.ownRow = own;
    elements.ownBlock = ownBlock;
    elements.exitButton = &exit->GetNode();
    elements.rewardBox = box;
    window->SetElements(elements);
    window->SetAvatars(avatars);
    container.Inject(*window);
    exit->OnClick().Add(window, &UITournamentEnd::OnExitClick).Release();
    view->SetActive(false);

    if (const auto popups = container.TryResolve<MapPopups>()) {
        // The popups may ask after the window has been destroyed, so the callback holds a Ref and
        // returns null when the window is gone; otherwise PendingPopup decides. Without MapPopups
        // in the container the window isn't registered at all.
        popups->Register(MapPopups::TOURNAMENT_END_ORDER, [ref = Ref<UITournamentEnd>(window)]() -> WindowBase* {
            UITournamentEnd* live = ref.Get();
            return live != nullptr ? live->PendingPopup() : nullptr;
        });
    }
}

} // namespace

// Gives ten names, a badge and a box for each rank from 1 to 5, in the order tournament_badge_1,
// reward_box_1, tournament_badge_2 and so on. BuildRewardBox asks for the same reward_box names,
// so the two loops must keep the same range.
std::vector<std::string> Sprites() {
    std::vector<std::string> sprites;
    for (int rank = 1; rank <= 5; ++rank) {
        sprites.push_back("tournament_badge_" + std::to_string(rank));
        sprites.push_back("reward_box_" + std::to_string(rank));
    }
    return sprites;
}

// The templates node is switched off before anything is built under it, so the templates don't
// show. BuildTooltips fills tooltipContent through a reference and therefore has to run before the
// windows, which pass that pointer on to their rows.
void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    Node* canvasRoot = stage.CreateRoot("TournamentCanvas");
    scene.Adopt(canvasRoot);
    canvasRoot->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);
    Node* templates = Stretch(*canvasRoot, "Templates");
    templates->SetActive(false);
    Node* tooltipContent = nullptr;
    TooltipsService* tooltips = LeaderboardRowBuilder::BuildTooltips(*canvasRoot, *templates, art, tooltipContent);
    const auto avatars = MakeAvatars(container);
    BuildStandings(*canvasRoot, *templates, art, container, avatars, tooltips, tooltipContent);
    BuildResults(*canvasRoot, *templates, art, container, avatars, tooltips, tooltipContent);
}

} // namespace twinspot::TournamentBuilder
