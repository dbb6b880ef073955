#pragma once

#include "engine/scene/Component.h"

namespace twinspot {

class Container;
class SignalBus;

// Base of the game's modal windows. Subclasses override Show and Hide and call these base versions when
// they open and close: that is how the windows stack (and so the popup chain and the miss-click check)
// learns that a window is in front. Subclasses implement Clone through ComponentOf<Derived, WindowBase>.
class WindowBase : public Component {
public:
    WindowBase() = default;

    void Inject(Container& container);
    void SetSignalBus(SignalBus* bus) { signalBus = bus; }

    // Marks the window's node as a window root (ScreenRoot) that blocks the whole window, and sends
    // WindowOpenedSignal with this window.
    virtual void Show();
    // Lifts the window's block and sends WindowClosedSignal with this window.
    virtual void Hide();

protected:
    SignalBus* signalBus = nullptr;
};

} // namespace twinspot
