/*
 * Builds the win, fail and not-enough-energy windows as node trees and connects them to their
 * components. Each window has a root that carries the component and a "View" child that is
 * switched on and off, so the component's own node stays active while the window is hidden. The
 * helpers make the shared pieces: backdrop, panel, localised text, icon, reward template and
 * balance. Each builder creates its nodes, adds and injects the component, passes the nodes in,
 * subscribes the buttons and deactivates the view last.
 */
#include "scenes/results/ResultWindowsBuilder.h"

#include <string>

#include "core/di/Container.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/rewards/UICurrencyUpdater.h"
#include "engine/anchors/Anchor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/results/MatchFailWindow.h"
#include "ui/results/MatchWinWindow.h"
#include "ui/results/UINotEnoughEnergy.h"
#include "ui/results/WinRewardItem.h"

namespace twinspot::ResultWindowsBuilder {
namespace {

using namespace SceneKit;

// Alpha 200 of 255 leaves the scene behind faintly visible, at about 22 percent.
constexpr Color SHADE = Color::Rgb(8, 14, 30, 200);

// The window's root over the canvas, its view (what Show and Hide switch) and the backdrop, which also
// catches the taps that continue.
Node* View(Node& root, const char* tapName, Button** tap) {
    // The tap button is optional: with a null tap the backdrop is only an image and tapName is not
    // used. Otherwise *tap receives the button, whose press scale of 1 and white pressed colour
    // keep the whole screen from visibly reacting to a tap.
    Node* view = Stretch(root, "View");
    Node* backdrop = Stretch(*view, "Backdrop");
    Fill(*backdrop, SHADE);
    if (tap != nullptr) {
        *tap = backdrop->AddComponent<Button>();
        (*tap)->SetPressScale(1.0f);
        (*tap)->SetPressedColor(Color::White());
        backdrop->AddComponent<Anchor>(tapName);
    }
    return view;
}

// The panel's image is no raycast target, so a press on it goes on to the backdrop behind. That is
// what lets a tap on the panel continue as well.
Node* Panel(Node& view, UiArt* art, Vector2 size, Vector2 position = {}) {
    Node* panel = Place(view, "Panel", CENTER, size, position);
    Fill(*panel, SceneArt::PANEL, SceneArt::Get(art, "panel"))->SetRaycastTarget(false);
    return panel;
}

// A text filled from its localisation key once the scene's container is known; until then it shows
// the English text it is made with.
Text* Localised(Node& parent, const char* name, const char* key, const std::string& english, float size,
                Vector2 box, Vector2 position, Color color) {
    // The box hangs from the parent's top edge, so a negative y in position moves the text down.
    Node* node = Place(parent, name, TOP, box, position);
    Text* text = Label(*node, english, size, TextAlignment::MiddleCenter, color);
    // Added to a live node the component localises at once: the key must reach it through the changing setter.
    node->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    return text;
}

// Returns the image and not its node, because some callers hand the image itself to a component.
// The aspect ratio is kept, so size is a limit and not necessarily the drawn shape.
Image* Icon(Node& parent, UiArt* art, const char* name, const char* sprite, Vector2 anchor, Vector2 size,
            Vector2 position, Color tint = Color::White()) {
    Image* icon = Fill(*Place(parent, name, anchor, size, position), tint, SceneArt::Get(art, sprite));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    return icon;
}

// A reward of the win window: an icon over its amount, the flying icons starting at the icon.
Node* RewardTemplate(Node& parent, UiArt* art, const char* name, const char* sprite, Vector2 position) {
    // The amount starts empty and the item inactive, because it serves as a pattern for the win
    // window and is not meant to be seen itself. Icon, label and flight start all have to be set
    // here, while the nodes are at hand.
    Node* item = Place(parent, name, CENTER, {260.0f, 280.0f}, position);
    Fill(*item, SceneArt::PANEL_DARK.WithAlpha(0.12f))->SetRaycastTarget(false);
    Image* icon = Icon(*item, art, "Icon", sprite, TOP, {150.0f, 150.0f}, {0.0f, -20.0f});
    Text* count = Label(*Place(*item, "Count", BOTTOM, {240.0f, 90.0f}, {0.0f, 15.0f}), "", 64.0f,
                        TextAlignment::MiddleCenter, SceneArt::INK);
    auto* reward = item->AddComponent<WinRewardItem>();
    reward->SetIcon(icon);
    reward->SetCountLabel(count);
    reward->SetFxStartPosition(&icon->GetNode());
    item->SetActive(false);
    return item;
}

// A balance in the currencies panel: the icon the flights land on and the amount it counts.
Node* Balance(Node& panel, UiArt* art, const char* name, const char* sprite, const char* currency, Vector2 position,
              Container& container) {
    // Returns the icon's node and not the balance's own, since the caller uses the result as the
    // target of the flying rewards. The currency manager is passed as a plain pointer, null when
    // the container has none.
    Node* balance = Place(panel, name, LEFT, {300.0f, 100.0f}, position);
    Fill(*balance, SceneArt::PANEL_DARK, SceneArt::Get(art, "panel_blue"))->SetRaycastTarget(false);
    Image* icon = Icon(*balance, art, "Icon", sprite, LEFT, {110.0f, 110.0f}, {-20.0f, 0.0f});
    Text* amount = Label(*Place(*balance, "Amount", RIGHT, {190.0f, 90.0f}, {-10.0f, 0.0f}), "0", 52.0f,
                         TextAlignment::MiddleCenter, Color::White());
    auto* updater = balance->AddComponent<UICurrencyUpdater>();
    updater->SetCurrencyManager(container.TryResolve<CurrencyManager>().get());
    updater->SetCurrencyId(currency);
    updater->SetText(amount);
    return &icon->GetNode();
}

} // namespace

// Assembles the panel with its score and rewards, then the places the rewards fly to, and only
// then the component, because its setters need nodes from all of these parts.
MatchWinWindow* BuildWinWindow(Node& canvas, UiArt* art, Container& container) {
    Node* root = Stretch(canvas, "WinWindow");
    Button* tap = nullptr;
    Node* view = View(*root, "WinTapArea", &tap);
    Node* panel = Panel(*view, art, {920.0f, 1120.0f}, {0.0f, -60.0f});
    Icon(*panel, art, "Like", "complete_like", TOP, {230.0f, 230.0f}, {0.0f, 110.0f});
    Localised(*panel, "Header", WIN_HEADER_KEY, "You win!", 86.0f, {840.0f, 120.0f}, {0.0f, -140.0f},
              SceneArt::INK);

    // The score: medals earned in the match, the rating's flights start at the medal.
    Node* score = Place(*panel, "Score", TOP, {600.0f, 150.0f}, {0.0f, -280.0f});
    Image* medal = Icon(*score, art, "Medal", "icon_rating", LEFT, {130.0f, 130.0f}, {40.0f, 0.0f});
    Text* medals = Label(*Place(*score, "Count", RIGHT, {380.0f, 150.0f}, {-20.0f, 0.0f}), "0", 110.0f,
                         TextAlignment::MiddleLeft, SceneArt::INK);
    // The score reuses the reward component for its flight start only. It gets no count label: the
    // medal text goes to the window through SetTexts.
    auto* rating = score->AddComponent<WinRewardItem>();
    rating->SetIcon(medal);
    rating->SetFxStartPosition(&medal->GetNode());

    Node* rewards = Place(*panel, "Rewards", CENTER, {700.0f, 300.0f}, {0.0f, -90.0f});
    // The group lets the whole rewards row be faded as one; the row itself goes to the window
    // through SetView.
    rewards->AddComponent<CanvasGroup>();
    // The templates hang under the root and not under the view, apart from what is shown. The
    // holder stays active, so each template must be deactivated on its own.
    Node* templates = Stretch(*root, "Templates");
    Node* energyItem = RewardTemplate(*templates, art, "EnergyReward", "icon_energy", {-150.0f, 0.0f});
    Node* coinItem = RewardTemplate(*templates, art, "CoinReward", "icon_coin", {150.0f, 0.0f});
    Text* tapText = Localised(*panel, "TapToContinue", TAP_TO_CONTINUE_KEY, "Tap to continue", 56.0f,
                              {800.0f, 100.0f}, {0.0f, -960.0f}, SceneArt::PANEL_DARK);

    // Where the rewards land: the balances at the top of the screen and the tournament badge.
    Node* currencies = Place(*view, "Currencies", TOP, {1040.0f, 120.0f}, {0.0f, -40.0f});
    // Energy on the left and coins on the right, over the map's own panels.
    Node* energyTarget =
        Balance(*currencies, art, "Energy", "icon_energy", CurrencyConstants::ENERGY, {60.0f, 0.0f}, container);
    Node* coinTarget = Balance(*currencies, art, "Coins", "icon_coin", CurrencyConstants::SOFT, {680.0f, 0.0f}, container);
    // The badge's node serves twice: the window gets it in SetView, and both sets of flights use
    // it as the rating target.
    Node* tournament =
        &Icon(*view, art, "TournamentIcon", "tournament_badge_1", TOP, {150.0f, 150.0f}, {0.0f, -25.0f})->GetNode();

    Node* flyingIcon = Place(*templates, "FlyingIcon", CENTER, {96.0f, 96.0f});
    Fill(*flyingIcon, Color::White())->SetRaycastTarget(false);
    flyingIcon->GetComponent<Image>()->SetPreserveAspect(true);
    // Inactive for the same reason as the reward templates: it is a pattern for the icons in
    // flight.
    flyingIcon->SetActive(false);

    auto* window = root->AddComponent<MatchWinWindow>();
    container.Inject(*window);
    window->SetView(view, rewards, currencies, tournament);
    window->SetTexts(tapText, medals);
    // Coins come first here although the energy item is built first. Both arguments are nodes, so
    // the compiler does not notice a swap.
    window->SetRewardItemPrefabs(coinItem, energyItem);
    window->SetRatingItem(rating);
    // The window owns two separate sets of flights, one for rewards and one for the rating. Both
    // get the same template and the same three targets, so a new target has to be set inside this
    // loop to reach both.
    for (FlyRewards* flights : {&window->Flights(), &window->RatingFlights()}) {
        flights->SetIconTemplate(flyingIcon);
        flights->SetCoinTarget(coinTarget);
        flights->SetEnergyTarget(energyTarget);
        flights->SetRatingTarget(tournament);
    }
    // View has filled tap, since it was given an address. The handle returned by Add is released
    // and not stored, so this builder keeps no means of unsubscribing; button and window share one
    // root.
    tap->OnClick().Add(window, &MatchWinWindow::OnTap).Release();
    // Hidden only after all parts are built and wired, so the texts are added while the view
    // itself is still active.
    view->SetActive(false);
    return window;
}

// Follows the win window without rewards or flights: a header, the medal count and the tap text.
// The medal icon is plain decoration here and gets no reward component.
MatchFailWindow* BuildFailWindow(Node& canvas, UiArt* art, Container& container) {
    Node* root = Stretch(canvas, "FailWindow");
    Button* tap = nullptr;
    Node* view = View(*root, "FailTapArea", &tap);
    Node* panel = Panel(*view, art, {920.0f, 820.0f});
    // Kept, unlike the tap text, because the window can change this header later.
    Text* header = Localised(*panel, "Header", FAIL_HEADER_KEY, "You lost", 86.0f, {840.0f, 120.0f},
                             {0.0f, -70.0f}, Color::Rgb(200, 60, 60));
    Node* score = Place(*panel, "Score", TOP, {600.0f, 170.0f}, {0.0f, -250.0f});
    Icon(*score, art, "Medal", "icon_rating", LEFT, {140.0f, 140.0f}, {40.0f, 0.0f});
    Text* medals = Label(*Place(*score, "Count", RIGHT, {380.0f, 170.0f}, {-20.0f, 0.0f}), "0", 120.0f,
                         TextAlignment::MiddleLeft, SceneArt::INK);
    Localised(*panel, "TapToContinue", TAP_TO_CONTINUE_KEY, "Tap to continue", 56.0f, {800.0f, 100.0f},
              {0.0f, -640.0f}, SceneArt::PANEL_DARK);

    auto* window = root->AddComponent<MatchFailWindow>();
    container.Inject(*window);
    window->SetView(view);
    window->SetTotalMedalCount(medals);
    // Localised returns the text, so the localisation component is fetched from the same node. The
    // window receives it with both keys and can switch between the two headers without touching
    // the node tree.
    window->SetHeader(header->GetNode().GetComponent<TextLocalizationComponent>(), FAIL_HEADER_KEY,
                      FAIL_LEFT_HEADER_KEY);
    tap->OnClick().Add(window, &MatchFailWindow::OnTap).Release();
    view->SetActive(false);
    return window;
}

// This window is not closed by tapping the backdrop: View gets a null tap, and the backdrop only
// shades and covers the canvas. The way out is the close button.
UINotEnoughEnergy* BuildNotEnoughEnergy(Node& canvas, UiArt* art, Container& container) {
    Node* root = Stretch(canvas, "NotEnoughEnergyWindow");
    Node* view = View(*root, "", nullptr);
    Node* panel = Panel(*view, art, {920.0f, 960.0f});
    Localised(*panel, "Header", ENERGY_HEADER_KEY, "Not enough energy", 72.0f, {840.0f, 120.0f}, {0.0f, -70.0f},
              SceneArt::INK);
    Icon(*panel, art, "EnergyIcon", "icon_energy", TOP, {260.0f, 260.0f}, {0.0f, -200.0f});
    Node* timerRow = Place(*panel, "Timer", TOP, {700.0f, 100.0f}, {0.0f, -490.0f});
    Icon(*timerRow, art, "Clock", "icon_clock", LEFT, {90.0f, 90.0f}, {20.0f, 0.0f});
    // Empty until the window writes the remaining time; the price label below starts empty in the
    // same way.
    Text* timer = Label(*Place(*timerRow, "Countdown", RIGHT, {580.0f, 100.0f}), "", 60.0f,
                        TextAlignment::MiddleCenter, SceneArt::INK);

    // The button's own caption is left empty because its content is built by hand: an energy icon
    // on the left, the price in the middle and a coin icon on the right.
    Button* buy = MakeButton(*panel, "BuyEnergyButton", "", BOTTOM, {600.0f, 150.0f}, {0.0f, 90.0f}, Color::White(),
                             SceneArt::Get(art, "button_green"));
    Node& buyNode = buy->GetNode();
    Icon(buyNode, art, "EnergyIcon", "icon_energy", LEFT, {100.0f, 100.0f}, {40.0f, 0.0f});
    Text* price = Label(*Place(buyNode, "Price", CENTER, {300.0f, 120.0f}, {10.0f, 0.0f}), "", 66.0f,
                        TextAlignment::MiddleCenter, Color::White());
    Icon(buyNode, art, "CoinIcon", "icon_coin", RIGHT, {90.0f, 90.0f}, {-40.0f, 0.0f});
    Button* close = MakeButton(*panel, "CloseEnergyButton", "✕", TOP_RIGHT, {110.0f, 110.0f}, {-10.0f, -10.0f},
                               Color::White(), SceneArt::Get(art, "button_red"), 60.0f);

    auto* window = root->AddComponent<UINotEnoughEnergy>();
    // Injection comes before the setters and before any button is subscribed, so no click can
    // reach a window that lacks its services.
    container.Inject(*window);
    window->SetView(view);
    window->SetTimerText(timer);
    window->SetPriceText(price);
    buy->OnClick().Add(window, &UINotEnoughEnergy::OnBuyEnergyClick).Release();
    // The lambda holds a plain pointer to the window. That holds as long as both live under the
    // same root; moving the button to another tree would break it.
    close->OnClick().Add([window] { window->Hide(); }).Release();
    view->SetActive(false);
    return window;
}

} // namespace twinspot::ResultWindowsBuilder
