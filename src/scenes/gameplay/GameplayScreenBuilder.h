#pragma once

namespace twinspot {

class Container;
class ImageSetter;
class Node;
class OpponentsHoldersUi;
class SettingsButtonsPanel;
class UIExitWindow;
class UIGameplay;
class UIMissClicksWindow;
class UIMissIndicatorLayer;
class UiArt;
class UiRoundInfo;
class UiTotalDifferences;

// The gameplay screen on a canvas: the opponents panel, the round indicator, the settings panel, the
// picture and difference counters, the two image-pair views (a horizontal pair stacked, a vertical pair
// side by side), the marker templates, the miss indicators, the exit and miss-click windows.
// Components are injected from the container (it must hold the SignalBus).
// Node names used by tests and scripts: "GameplayScreen", "HorizontalView", "VerticalView", "Image1",
// "Image2", "SettingsButton", "ExitButton", "ExitWindow", "ContinueButton", "LeaveButton",
// "MissClicksWindow", "BuyAimButton", "BuyAimNoTryButton", "GiveUpButton".
namespace GameplayScreenBuilder {

struct Screen {
    Node* root = nullptr;
    UIGameplay* gameplay = nullptr;
    ImageSetter* horizontal = nullptr;
    ImageSetter* vertical = nullptr;
    OpponentsHoldersUi* opponents = nullptr;
    UiTotalDifferences* totalDifferences = nullptr;
    UiRoundInfo* roundInfo = nullptr;
    SettingsButtonsPanel* settings = nullptr;
    UIExitWindow* exitWindow = nullptr;
    UIMissClicksWindow* missClicksWindow = nullptr;
    UIMissIndicatorLayer* indicators = nullptr;
};

// art may be null (plain colours).
Screen Build(Node& canvas, UiArt* art, Container& container);

} // namespace GameplayScreenBuilder
} // namespace twinspot
