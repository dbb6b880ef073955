#include "ui/windows/WindowsStack.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot {

WindowsStack::~WindowsStack() { Dispose(); }

void WindowsStack::Inject(Container& container) { _signalBus = container.Resolve<SignalBus>(); }

void WindowsStack::Initialize() {
    if (_openedToken != 0 || !_signalBus) {
        return;
    }
    _openedToken = _signalBus->Subscribe<WindowOpenedSignal>(this, &WindowsStack::OnWindowOpened).Release();
    _closedToken = _signalBus->Subscribe<WindowClosedSignal>(this, &WindowsStack::OnWindowClosed).Release();
}

void WindowsStack::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_signalBus && _openedToken != 0) {
        _signalBus->Unsubscribe<WindowOpenedSignal>(_openedToken);
        _signalBus->Unsubscribe<WindowClosedSignal>(_closedToken);
        _openedToken = 0;
        _closedToken = 0;
    }
    DisposableObject::Dispose();
}

void WindowsStack::OnWindowOpened(const WindowOpenedSignal& signal) { _windows.emplace_back(signal.window); }

void WindowsStack::OnWindowClosed(const WindowClosedSignal& signal) {
    for (auto it = _windows.begin(); it != _windows.end(); ++it) {
        // A destroyed entry reads as null and never matches a live window.
        if (it->Get() == signal.window && signal.window != nullptr) {
            _windows.erase(it);
            return;
        }
    }
}

} // namespace twinspot
