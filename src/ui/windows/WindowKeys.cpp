/*
 * Turns key presses into button clicks, wheel input and exit confirmations. Update reads the keys
 * each frame; Escape, Enter and PressBooster first rebuild _reachable by walking the stage, then
 * pick a button by its node name. The signals subscribed in Initialize keep _inMatch, which
 * enables the booster and zoom keys and decides which exit Esc offers. Inject has to run before
 * Initialize, which subscribes nothing without a bus.
 */
#include "ui/windows/WindowKeys.h"

#include <algorithm>
#include <array>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/windows/UIQuitWindow.h"
#include "ui/windows/WindowsStack.h"

namespace twinspot {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The ancestor itself counts as inside.
bool Inside(const Node& node, const Node& ancestor) { return &node == &ancestor || node.IsChildOf(&ancestor); }

// The nearest ancestor named name, or nullptr.
const Node* AncestorNamed(const Node& node, std::string_view name) {
    for (const Node* at = node.Parent(); at != nullptr; at = at->Parent()) {
        if (at->Name() == name) {
            return at;
        }
    }
    return nullptr;
}

// The button name alone could occur in other windows, so an ancestor with the exit window's name
// is required too.
bool IsKeepPlaying(const Node& node) {
    return node.Name() == WindowKeys::EXIT_KEEP_PLAYING && AncestorNamed(node, WindowKeys::EXIT_WINDOW) != nullptr;
}

} // namespace

WindowKeys::~WindowKeys() { Dispose(); }

void WindowKeys::Inject(Container& container) {
    // The stack is optional: Escape and FrontWindow test it for null and then go on as if no
    // stacked window were open.
    _windowsStack = container.TryResolve<WindowsStack>();
    _signalBus = container.Resolve<SignalBus>().get();
}

void WindowKeys::SetQuitWindow(UIQuitWindow* window) { _quitWindow = Ref<UIQuitWindow>(window); }

void WindowKeys::Initialize() {
    if (!_connections.Empty() || _signalBus == nullptr) {
        return;
    }
    _connections.Add(_signalBus->Subscribe(this, &WindowKeys::OnGameStarted));
    _connections.Add(_signalBus->Subscribe(this, &WindowKeys::OnGameFinished));
    _connections.Add(_signalBus->Subscribe(this, &WindowKeys::OnEnterMap));
}

void WindowKeys::Dispose() { _connections.Clear(); }

void WindowKeys::OnDestroy() { Dispose(); }

void WindowKeys::OnGameStarted(const GameStartedSignal&) { _inMatch = true; }
void WindowKeys::OnGameFinished(const GameFinishedSignal&) { _inMatch = false; }
// Clears the flag as well, so a match left without a GameFinishedSignal does not keep the booster
// keys active on the map.
void WindowKeys::OnEnterMap(const EnterGlobalMapSignal&) { _inMatch = false; }

void WindowKeys::Update() {
    // A text field being typed in has the keys (its own Esc and Enter end the typing).
    if (Engine().GetEventSystem().Focused() != nullptr) {
        return;
    }
    Input& input = Engine().GetInput();
    if (input.GetKeyDown(KeyCode::Escape)) {
        Escape();
    }
    if (input.GetKeyDown(KeyCode::Return)) {
        Enter();
    }
    if (!_inMatch) {
        return;
    }
    // Parallel to BOOSTER_BUTTONS, so the order matters: index 1 pairs the key '2' with
    // CompassButton.
    constexpr std::array<KeyCode, 3> BOOSTER_KEYS = {static_cast<KeyCode>('1'), static_cast<KeyCode>('2'),
                                                     static_cast<KeyCode>('3')};
    for (std::size_t i = 0; i < BOOSTER_KEYS.size(); ++i) {
        if (input.GetKeyDown(BOOSTER_KEYS[i])) {
            PressBooster(BOOSTER_BUTTONS[i]);
        }
    }
    // The zoom reads the wheel while it runs and ignores it otherwise; a key is one notch.
    if (input.GetKeyDown(KeyCode::Plus)) {
        input.QueueWheel(1.0f);
    }
    if (input.GetKeyDown(KeyCode::Minus)) {
        input.QueueWheel(-1.0f);
    }
}

void WindowKeys::Escape() {
    CollectReachable();
    // The list is in tree order, so walking it backwards meets the front-most button first. The
    // method returns right after the click, since a click may change the scene and leave the raw
    // pointers in _reachable stale.
    for (auto it = _reachable.rbegin(); it != _reachable.rend(); ++it) {
        if (IsCloseButton(**it)) {
            (*it)->Click();
            return;
        }
    }
    if (_windowsStack && _windowsStack->GetWindowsCount() > 0) {
        return; // a window in front that a key does not close
    }
    // In a match Esc ends here even when the exit button is missing or disabled, so the quit
    // confirmation never opens over a match. The button is looked up in the whole stage, not in
    // _reachable: it must be interactable, but a tap need not reach it at this moment.
    if (_inMatch) {
        Node* exit = nullptr;
        for (std::size_t i = 0; i < Engine().GetStage().RootCount() && exit == nullptr; ++i) {
            exit = Engine().GetStage().Root(i)->FindDeep(MATCH_EXIT_BUTTON);
        }
        const Button* button = exit != nullptr ? exit->GetComponent<Button>() : nullptr;
        if (button != nullptr && button->Interactable() && _signalBus != nullptr) {
            _signalBus->Fire(OpenExitConfirmWindowSignal{});
        }
        return;
    }
    UIQuitWindow* quit = _quitWindow.Get();
    const bool onMap = std::any_of(_reachable.begin(), _reachable.end(),
                                   [](const Button* b) { return b->GetNode().Name() == MAP_PLAY_BUTTON; });
    if (quit != nullptr && onMap) {
        quit->Show();
    }
}

void WindowKeys::Enter() {
    CollectReachable();
    Node* window = FrontWindow();
    if (window == nullptr) {
        return;
    }
    // Closing buttons stay out of both counts. With CloseButton, OkButton and InfoButton in the
    // window, buttons is 2 and namedButtons is 1, so OkButton is clicked; with OkButton and
    // ClaimButton both counts are 2 and nothing happens.
    Button* only = nullptr;
    Button* named = nullptr;
    int buttons = 0;
    int namedButtons = 0;
    for (Button* button : _reachable) {
        const std::string_view name = button->GetNode().Name();
        // IsCloseButton would not do here: it also matches the keep-playing button, which Enter
        // has to be able to click.
        if (!Inside(button->GetNode(), *window) || Contains(name, "Close") || Contains(name, "Cancel")) {
            continue;
        }
        ++buttons;
        only = button;
        if (IsMainName(name)) {
            ++namedButtons;
            named = button;
        }
    }
    // Clicked only after the loop, so whatever the click sets off cannot disturb the walk over
    // _reachable.
    if (buttons == 1) {
        only->Click();
    } else if (namedButtons == 1) {
        named->Click();
    }
}

void WindowKeys::PressBooster(std::string_view name) {
    CollectReachable();
    for (Button* button : _reachable) {
        if (button->GetNode().Name() == name) {
            button->Click();
            return;
        }
    }
}

// Reads _reachable, so CollectReachable must have run first. A live stacked window wins; otherwise
// the exit confirmation is recognised by its keep-playing button, and only while that button can
// be reached.
Node* WindowKeys::FrontWindow() {
    if (_windowsStack && _windowsStack->GetWindowsCount() > 0) {
        if (WindowBase* top = _windowsStack->Top()) {
            return &top->GetNode();
        }
    }
    for (Button* button : _reachable) {
        if (IsKeepPlaying(button->GetNode())) {
            return const_cast<Node*>(AncestorNamed(button->GetNode(), EXIT_WINDOW));
        }
    }
    return nullptr;
}

void WindowKeys::CollectReachable() {
    _reachable.clear();
    const Stage& stage = Engine().GetStage();
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        Collect(*stage.Root(i));
    }
}

// Visits a parent before its children and siblings in order, which gives the list its
// back-to-front order. An inactive or dying node cuts off its whole subtree.
void WindowKeys::Collect(Node& node) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) {
        return;
    }
    // The rect's centre is taken through the node's transform and the tap test must return this
    // very button. A button covered only at its edge therefore still counts, while one covered at
    // its centre does not.
    if (auto* button = node.GetComponent<Button>();
        button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable() &&
        EventSystem::TapTarget(Engine().GetStage(), node.TransformPoint(node.GetRect().Center())) == button) {
        _reachable.push_back(button);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i));
    }
}

bool WindowKeys::IsCloseButton(const Button& button) {
    const std::string_view name = button.GetNode().Name();
    return Contains(name, "Close") || Contains(name, "Cancel") || IsKeepPlaying(button.GetNode());
}

// The words match anywhere in the name and by case: "OkButton" fits, "TokenButton" does not.
bool WindowKeys::IsMainName(std::string_view name) {
    for (const std::string_view word : {"Ok", "Continue", "Confirm", "Collect", "Claim"}) {
        if (Contains(name, word)) {
            return true;
        }
    }
    return false;
}

} // namespace twinspot
