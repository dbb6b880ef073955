/*
 * Builds the exit confirmation and the miss-click window, each a full-size node with a backdrop
 * and centred panels. Small helpers make the panels, texts and buttons. Each build function
 * collects what its window component has to drive, passes it in with SetElements, sets the timing,
 * injects the component and then connects the buttons to its handlers. Some texts follow the
 * player's language through a key set here, while others start empty and are handed to the
 * component. No panel is hidden here; which one shows is left to the component.
 */
#include "scenes/gameplay/GameplayWindowsBuilder.h"

#include <array>

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/audio/ClickSound.h"
#include "scenes/gameplay/SceneArt.h"
#include "services/audio/AudioManager.h"
#include "ui/gameplay/UIExitWindow.h"
#include "ui/gameplay/UIMissClicksWindow.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot::GameplayWindowsBuilder {
namespace {

using namespace SceneKit;

// Unlike the icons, the backdrop keeps the raycast setting that Fill gives it. The image is
// returned because the window component needs it among its elements.
Image* Backdrop(Node& window) {
    Node* node = Stretch(window, "Backdrop");
    return Fill(*node, SceneArt::BACKDROP);
}

Node* Panel(Node& window, UiArt* art, const char* name, Vector2 size) {
    Node* panel = Place(window, name, CENTER, size);
    Fill(*panel, SceneArt::PANEL, SceneArt::Get(art, "panel"));
    return panel;
}

// Positions count from the panel's top edge, so y gets more negative further down. The text starts
// empty and wraps inside its box.
Text* PanelText(Node& panel, const char* name, float size, Vector2 box, Vector2 position, Color color = SceneArt::INK) {
    Node* node = Place(panel, name, TOP, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    text->SetWrapping(true);
    return text;
}

// A wrapped text that follows the player's language.
Text* LocalisedText(Node& panel, const char* name, const char* key, float size, Vector2 box, Vector2 position,
                    Color color = SceneArt::INK) {
    Text* text = PanelText(panel, name, size, box, position, color);
    text->GetNode().AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    return text;
}

// The caption of a button in the player's language.
Button* LocalisedButton(Node& panel, UiArt* art, const char* name, const char* key, const char* sprite, float y) {
    Button* button =
        MakeButton(panel, name, "", BOTTOM, {760.0f, 130.0f}, {0.0f, y}, Color::White(), SceneArt::Get(art, sprite), 52.0f);
    // Relies on MakeButton giving the button a child named "Caption"; the name has to match
    // exactly, as the found node is used directly.
    button->GetNode().Find("Caption")->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    return button;
}

// A button that spends coins shows what it buys and what it costs: the aim icon and the effect in words on
// the left, the price with the coin on the right.
Text* PriceButton(Node& panel, UiArt* art, const char* name, const char* effectKey, float y, Button*& button) {
    // The caller needs two results: the price text, returned for the window's elements, and the
    // button, passed back through the reference for its sound and handler. The button's own
    // caption stays empty because the children below take its place.
    button = MakeButton(panel, name, "", BOTTOM, {760.0f, 150.0f}, {0.0f, y}, Color::White(),
                        SceneArt::Get(art, "button_green"));
    Node& node = button->GetNode();
    Fill(*Place(node, "AimIcon", LEFT, {90.0f, 90.0f}, {24.0f, 0.0f}), Color::White(), SceneArt::Get(art, "icon_aim"))
        ->SetRaycastTarget(false);
    Node* effect = Place(node, "Effect", LEFT, {360.0f, 130.0f}, {124.0f, 0.0f});
    Label(*effect, "", 40.0f, TextAlignment::MiddleLeft, Color::White())->SetWrapping(true);
    effect->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(effectKey);
    Fill(*Place(node, "CoinIcon", RIGHT, {64.0f, 64.0f}, {-24.0f, 0.0f}), Color::White(),
         SceneArt::Get(art, "icon_coin"))
        ->SetRaycastTarget(false);
    // Across the 760 width the aim icon takes 24 to 114, the effect 124 to 484, the price 496 to
    // 666 and the coin 672 to 736, so widening one means moving its neighbours.
    Node* priceNode = Place(node, "Price", RIGHT, {170.0f, 100.0f}, {-94.0f, 0.0f});
    Text* price = Label(*priceNode, "", 56.0f, TextAlignment::MiddleRight, Color::White());
    price->SetWrapping(false);
    return price;
}

} // namespace

UIExitWindow* BuildExitWindow(Node& parent, UiArt* art, Container& container) {
    Node* window = Stretch(parent, "ExitWindow");
    Image* backdrop = Backdrop(*window);
    Node* panel = Panel(*window, art, "Panel", {900.0f, 800.0f});
    Text* header = PanelText(*panel, "Header", 64.0f, {820.0f, 120.0f}, {0.0f, -50.0f});
    Text* warning = PanelText(*panel, "Warning", 44.0f, {780.0f, 240.0f}, {0.0f, -180.0f});
    Button* keep = MakeButton(*panel, "ContinueButton", "", BOTTOM, {620.0f, 130.0f}, {0.0f, 200.0f}, Color::White(),
                              SceneArt::Get(art, "button_green"));
    Button* leave = MakeButton(*panel, "LeaveButton", "", BOTTOM, {620.0f, 130.0f}, {0.0f, 50.0f}, Color::White(),
                               SceneArt::Get(art, "button_red"));
    auto caption = [](Button* button) { return button->GetNode().Find("Caption")->GetComponent<Text>(); };
    auto* exitWindow = window->AddComponent<UIExitWindow>();
    // The array goes by position: header, warning, continue caption, leave caption. These texts
    // get no key here, so swapping two entries would put the words in the wrong place.
    exitWindow->SetElements(panel, backdrop, std::array<Text*, 4>{header, warning, caption(keep), caption(leave)});
    exitWindow->SetTiming(0.7f, 0.25f, 0.2f);
    container.Inject(*exitWindow);
    for (Button* button : {keep, leave}) {
        // The lookup can come back empty, and ClickSound then gets a null pointer. The pointer is
        // raw and owns nothing, so the manager has to be kept alive elsewhere while the buttons
        // use it.
        ClickSound::Add(*button, container.TryResolve<AudioManager>().get());
    }
    // Release is called on the connection and nothing is stored, so no handle is kept here for
    // disconnecting later.
    keep->OnClick().Add(exitWindow, &UIExitWindow::OnContinueClick).Release();
    leave->OnClick().Add(exitWindow, &UIExitWindow::OnExitClick).Release();
    return exitWindow;
}

UIMissClicksWindow* BuildMissClicksWindow(Node& parent, UiArt* art, Container& container) {
    Node* window = Stretch(parent, "MissClicksWindow");
    // Filled step by step while the three panels are built, all centred on the same spot over one
    // backdrop. It has to be complete before SetElements is called near the end.
    UIMissClicksWindow::Elements elements;
    elements.backdrop = Backdrop(*window);

    // The penalty: what happened, the countdown to wait out, and the aim that ends it at once.
    Node* missPanel = Panel(*window, art, "MissClicksPanel", {900.0f, 1000.0f});
    LocalisedText(*missPanel, "Header", "miss_clicks.header", 56.0f, {840.0f, 100.0f}, {0.0f, -40.0f});
    LocalisedText(*missPanel, "Message", "miss_clicks.message", 42.0f, {800.0f, 220.0f}, {0.0f, -145.0f});
    Node* countdownRow = Place(*missPanel, "CountdownRow", TOP, {480.0f, 130.0f}, {0.0f, -375.0f});
    Fill(*Place(*countdownRow, "ClockIcon", LEFT, {120.0f, 120.0f}), Color::White(), SceneArt::Get(art, "icon_clock"))
        ->SetRaycastTarget(false);
    elements.timerCounterText =
        Label(*Place(*countdownRow, "Countdown", RIGHT, {340.0f, 130.0f}), "", 96.0f, TextAlignment::MiddleCenter,
              SceneArt::INK);
    // This line carries a value that changes, so it uses the component with parameters. Only the
    // key is set here; the component itself goes to the window.
    Text* penalties = PanelText(*missPanel, "PenaltiesLeft", 40.0f, {800.0f, 80.0f}, {0.0f, -520.0f});
    elements.penaltiesLeft = penalties->GetNode().AddComponent<StyledTextLocalizationComponentWithParameters>();
    elements.penaltiesLeft->ChangeLocalisationKey("miss_clicks.penalties_left");
    Button* buyAim = nullptr;
    elements.coinsMissClickPrice = PriceButton(*missPanel, art, "BuyAimButton", "miss_clicks.buy_aim", 70.0f, buyAim);
    elements.missClicksPanel = missPanel;

    // The block: what happened, then buy an aim to go on, or give up the match.
    Node* noTriesPanel = Panel(*window, art, "NoTriesPanel", {900.0f, 1000.0f});
    Fill(*Place(*noTriesPanel, "LockIcon", TOP, {130.0f, 130.0f}, {0.0f, -40.0f}), Color::White(),
         SceneArt::Get(art, "icon_lock"))
        ->SetRaycastTarget(false);
    LocalisedText(*noTriesPanel, "Header", "no_tries.header", 64.0f, {820.0f, 100.0f}, {0.0f, -190.0f});
    LocalisedText(*noTriesPanel, "Message", "no_tries.message", 42.0f, {800.0f, 220.0f}, {0.0f, -300.0f});
    Button* buyNoTry = nullptr;
    // Measured from the panel's bottom, the give-up button takes 60 to 190 and this one 230 to
    // 380, which leaves 40 between them.
    elements.coinsNoTryPrice =
        PriceButton(*noTriesPanel, art, "BuyAimNoTryButton", "no_tries.buy_aim", 230.0f, buyNoTry);
    Button* giveUp = LocalisedButton(*noTriesPanel, art, "GiveUpButton", "no_tries.give_up", "button_red", 60.0f);
    elements.noTriesPanel = noTriesPanel;

    // Giving up asks once more: it loses the match.
    Node* giveUpPanel = Panel(*window, art, "GiveUpPanel", {900.0f, 800.0f});
    LocalisedText(*giveUpPanel, "Header", "give_up.header", 64.0f, {820.0f, 120.0f}, {0.0f, -50.0f});
    LocalisedText(*giveUpPanel, "Warning", "give_up.warning", 44.0f, {780.0f, 220.0f}, {0.0f, -190.0f});
    Button* keepTrying = LocalisedButton(*giveUpPanel, art, "GiveUpBackButton", "give_up.back", "button_green", 210.0f);
    Button* confirm = LocalisedButton(*giveUpPanel, art, "GiveUpConfirmButton", "give_up.confirm", "button_red", 60.0f);
    elements.giveUpPanel = giveUpPanel;

    auto* missClicks = window->AddComponent<UIMissClicksWindow>();
    missClicks->SetElements(elements);
    missClicks->SetTiming(0.7f, 0.25f, 0.2f);
    container.Inject(*missClicks);
    // The buttons are not part of Elements; they reach the window through the handlers connected
    // below. A new button has to be added both to this list and to those connections.
    for (Button* button : {buyAim, buyNoTry, giveUp, keepTrying, confirm}) {
        ClickSound::Add(*button, container.TryResolve<AudioManager>().get());
    }
    buyAim->OnClick().Add(missClicks, &UIMissClicksWindow::AimMissClick).Release();
    buyNoTry->OnClick().Add(missClicks, &UIMissClicksWindow::AimNoTryClick).Release();
    // The first give-up button has a different handler from the confirm button on the last panel,
    // which keeps the question and the final answer apart.
    giveUp->OnClick().Add(missClicks, &UIMissClicksWindow::CloseNoTriesClick).Release();
    keepTrying->OnClick().Add(missClicks, &UIMissClicksWindow::CancelGiveUpClick).Release();
    confirm->OnClick().Add(missClicks, &UIMissClicksWindow::ConfirmGiveUpClick).Release();
    return missClicks;
}

} // namespace twinspot::GameplayWindowsBuilder
