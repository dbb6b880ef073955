#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class Container;
class Node;
class SignalBus;
class UIQuitWindow;
class WindowsStack;
struct EnterGlobalMapSignal;
struct GameFinishedSignal;
struct GameStartedSignal;

// The keys of a desktop game, pressing the buttons a pointer could press now (a press at the button's
// centre would reach it, so covered, hidden and disabled buttons never react):
//   Esc    the front-most close button (its name holds "Close" or "Cancel", or the match's keep-playing
//          button); with no window open, the exit confirmation in a match, the quit confirmation on the map
//          (while the map takes taps);
//   Enter  the main button of the window in front: its only button besides closing, else the only one
//          whose name marks it main (Ok, Continue, Confirm, Collect, Claim; in the exit confirmation the
//          safe one, keep playing);
//   1 2 3  the aim, compass and zoom boosters of a match; + and - zoom while the zoom runs (as the wheel).
class WindowKeys final : public ComponentOf<WindowKeys> {
public:
    static constexpr std::string_view BOOSTER_BUTTONS[3] = {"AimButton", "CompassButton", "ZoomButton"};
    // The match's exit confirmation, which is not one of the stacked windows, and its buttons.
    static constexpr std::string_view EXIT_WINDOW = "ExitWindow";
    static constexpr std::string_view EXIT_KEEP_PLAYING = "ContinueButton";
    // The settings panel's exit button: when it takes no taps (the tutorial), Esc opens no exit either.
    static constexpr std::string_view MATCH_EXIT_BUTTON = "ExitButton";
    // The map's play button: the quit confirmation opens only while the map takes taps (not during the
    // curtains or the loading screen).
    static constexpr std::string_view MAP_PLAY_BUTTON = "HudPlayButton";

    WindowKeys() = default;
    ~WindowKeys() override;

    void Inject(Container& container);
    void SetQuitWindow(UIQuitWindow* window);
    // Follows the match's start and end (once).
    void Initialize();
    void Dispose();

    bool InMatch() const { return _inMatch; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStarted(const GameStartedSignal&);
    void OnGameFinished(const GameFinishedSignal&);
    void OnEnterMap(const EnterGlobalMapSignal&);
    void Escape();
    void Enter();
    void PressBooster(std::string_view name);
    // The buttons a press at their centre would reach now, in tree order (front-most last).
    void CollectReachable();
    void Collect(Node& node);
    // The node of the window in front (a stacked window, or the match's exit confirmation), or nullptr.
    Node* FrontWindow();
    static bool IsCloseButton(const Button& button);
    static bool IsMainName(std::string_view name);

    std::shared_ptr<WindowsStack> _windowsStack;
    Fresh<SignalBus*> _signalBus;
    Ref<UIQuitWindow> _quitWindow;
    Fresh<ConnectionList> _connections;
    Fresh<bool> _inMatch;
    // Filled only when a key is pressed; keeps its capacity.
    Fresh<std::vector<Button*>> _reachable;
};

} // namespace twinspot
