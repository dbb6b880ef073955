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

namespace twinspot::GameplayWindowsBuilder {
namespace {

using namespace SceneKit;

Image* Backdrop(Node& window) {
    Node* node = Stretch(window, "Backdrop");
    return Fill(*node, SceneArt::BACKDROP);
}

Node* Panel(Node& window, UiArt* art, const char* name, Vector2 size) {
    Node* panel = Place(window, name, CENTER, size);
    Fill(*panel, SceneArt::PANEL, SceneArt::Get(art, "panel"));
    return panel;
}

Text* PanelText(Node& panel, const char* name, float size, Vector2 box, Vector2 position, Color color = SceneArt::INK) {
    Node* node = Place(panel, name, TOP, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    text->SetWrapping(true);
    return text;
}

// A priced button: an aim icon, the caption and the coin price.
Text* PriceButton(Node& panel, UiArt* art, const char* name, Vector2 position, Button*& button) {
    button = MakeButton(panel, name, "", BOTTOM, {520.0f, 130.0f}, position, Color::White(),
                        SceneArt::Get(art, "button_green"));
    Node& node = button->GetNode();
    Fill(*Place(node, "AimIcon", LEFT, {90.0f, 90.0f}, {30.0f, 0.0f}), Color::White(), SceneArt::Get(art, "icon_aim"))
        ->SetRaycastTarget(false);
    Fill(*Place(node, "CoinIcon", RIGHT, {70.0f, 70.0f}, {-30.0f, 0.0f}), Color::White(),
         SceneArt::Get(art, "icon_coin"))
        ->SetRaycastTarget(false);
    Node* priceNode = Place(node, "Price", CENTER, {260.0f, 100.0f}, {20.0f, 0.0f});
    return Label(*priceNode, "", 60.0f, TextAlignment::MiddleCenter, Color::White());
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
    exitWindow->SetElements(panel, backdrop, std::array<Text*, 4>{header, warning, caption(keep), caption(leave)});
    exitWindow->SetTiming(0.7f, 0.25f, 0.2f);
    container.Inject(*exitWindow);
    for (Button* button : {keep, leave}) {
        ClickSound::Add(*button, container.TryResolve<AudioManager>().get());
    }
    keep->OnClick().Add(exitWindow, &UIExitWindow::OnContinueClick).Release();
    leave->OnClick().Add(exitWindow, &UIExitWindow::OnExitClick).Release();
    return exitWindow;
}

UIMissClicksWindow* BuildMissClicksWindow(Node& parent, UiArt* art, Container& container) {
    Node* window = Stretch(parent, "MissClicksWindow");
    UIMissClicksWindow::Elements elements;
    elements.backdrop = Backdrop(*window);

    // The penalty: warnings left, the countdown and the aim that ends it. Texts without a localisation
    // key are symbols and numbers only.
    Node* missPanel = Panel(*window, art, "MissClicksPanel", {880.0f, 760.0f});
    Fill(*Place(*missPanel, "ClockIcon", TOP, {140.0f, 140.0f}, {0.0f, -50.0f}), Color::White(),
         SceneArt::Get(art, "icon_clock"))
        ->SetRaycastTarget(false);
    elements.timerCounterText = PanelText(*missPanel, "Countdown", 96.0f, {600.0f, 130.0f}, {0.0f, -200.0f});
    Node* lives = Place(*missPanel, "LivesLeft", TOP, {300.0f, 90.0f}, {0.0f, -340.0f});
    Fill(*Place(*lives, "MissMark", LEFT, {80.0f, 80.0f}), Color::Rgb(235, 80, 80), SceneArt::Get(art, "miss_indicator"))
        ->SetRaycastTarget(false);
    elements.lifeLeftText = Label(*Place(*lives, "Count", RIGHT, {200.0f, 90.0f}), "", 64.0f,
                                  TextAlignment::MiddleCenter, SceneArt::INK);
    Button* buyAim = nullptr;
    elements.coinsMissClickPrice = PriceButton(*missPanel, art, "BuyAimButton", {0.0f, 60.0f}, buyAim);
    elements.missClicksPanel = missPanel;

    // The block: buy an aim or give up.
    Node* noTriesPanel = Panel(*window, art, "NoTriesPanel", {880.0f, 760.0f});
    Fill(*Place(*noTriesPanel, "LockIcon", TOP, {160.0f, 160.0f}, {0.0f, -60.0f}), Color::White(),
         SceneArt::Get(art, "icon_lock"))
        ->SetRaycastTarget(false);
    Button* buyNoTry = nullptr;
    elements.coinsNoTryPrice = PriceButton(*noTriesPanel, art, "BuyAimNoTryButton", {0.0f, 220.0f}, buyNoTry);
    Button* giveUp = MakeButton(*noTriesPanel, "GiveUpButton", "✕", BOTTOM, {520.0f, 120.0f}, {0.0f, 60.0f},
                                Color::White(), SceneArt::Get(art, "button_red"), 64.0f);
    elements.noTriesPanel = noTriesPanel;

    auto* missClicks = window->AddComponent<UIMissClicksWindow>();
    missClicks->SetElements(elements);
    missClicks->SetTiming(0.7f, 0.25f, 0.2f);
    container.Inject(*missClicks);
    for (Button* button : {buyAim, buyNoTry, giveUp}) {
        ClickSound::Add(*button, container.TryResolve<AudioManager>().get());
    }
    buyAim->OnClick().Add(missClicks, &UIMissClicksWindow::AimMissClick).Release();
    buyNoTry->OnClick().Add(missClicks, &UIMissClicksWindow::AimNoTryClick).Release();
    giveUp->OnClick().Add(missClicks, &UIMissClicksWindow::CloseNoTriesClick).Release();
    return missClicks;
}

} // namespace twinspot::GameplayWindowsBuilder
