/*
 * Keeps the list of open windows by listening to the opened and closed signals on the bus. The bus
 * has to be set, by the constructor or Inject, before Initialize; without it Initialize subscribes
 * nothing and may be called again later.
 */
#include "ui/windows/WindowsStack.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot {

WindowsStack::~WindowsStack() { Dispose(); }

void WindowsStack::Inject(Container& container) { _signalBus = container.Resolve<SignalBus>(); }

void WindowsStack::Initialize() {
    if (!_windowSignals.Empty() || !_signalBus) {
        return;
    }
    _windowSignals.Add(_signalBus->Subscribe<WindowOpenedSignal>(this, &WindowsStack::OnWindowOpened));
    _windowSignals.Add(_signalBus->Subscribe<WindowClosedSignal>(this, &WindowsStack::OnWindowClosed));
}

void WindowsStack::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // Only the listening ends here; windows already listed stay until ResetStack.
    _windowSignals.Clear();
    DisposableObject::Dispose();
}

void WindowsStack::OnWindowOpened(const WindowOpenedSignal& signal) { _windows.emplace_back(signal.window); }

void WindowsStack::OnWindowClosed(const WindowClosedSignal& signal) {
    for (auto it = _windows.begin(); it != _windows.end(); ++it) {
        // A destroyed entry reads as null and never matches a live window.
        if (it->Get() == signal.window && signal.window != nullptr) {
            // Removes a single entry, so a window listed twice stays open until its second closing
            // signal. The erase invalidates the iterator, hence the return at once.
            _windows.erase(it);
            return;
        }
    }
}

} // namespace twinspot
