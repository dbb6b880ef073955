#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "engine/scene/Object.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class SignalBus;
struct WindowClosedSignal;
struct WindowOpenedSignal;

// The windows in front, in the order they opened (a window opened twice is listed twice): an opened
// window is appended, a closed one loses its first entry. The count therefore equals the open windows as
// long as each window announces its opening and its closing once. Entries are weak: a window destroyed
// while open still counts (it never said it closed) until ResetStack, but it is never touched again.
class WindowsStack : public DisposableObject {
public:
    WindowsStack() = default;
    explicit WindowsStack(std::shared_ptr<SignalBus> signalBus) : _signalBus(std::move(signalBus)) {}
    ~WindowsStack() override;

    void Inject(Container& container);
    // Subscribes to both window signals (once).
    void Initialize();

    std::int32_t GetWindowsCount() const { return static_cast<std::int32_t>(_windows.size()); }

    // True when an open window is a T (a subclass of T counts).
    template <class T>
    bool IsWindowOpened() const {
        for (const auto& window : _windows) {
            if (dynamic_cast<T*>(window.Get()) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // True when this very window is open.
    bool IsOpen(const WindowBase* window) const {
        for (const auto& open : _windows) {
            if (open.Get() == window) {
                return true;
            }
        }
        return false;
    }

    // The window opened last that is still open and alive, or nullptr.
    WindowBase* Top() const {
        for (auto it = _windows.rbegin(); it != _windows.rend(); ++it) {
            if (WindowBase* window = it->Get()) {
                return window;
            }
        }
        return nullptr;
    }

    void ResetStack() { _windows.clear(); }

    // Leaves the bus.
    void Dispose() override;

private:
    void OnWindowOpened(const WindowOpenedSignal& signal);
    void OnWindowClosed(const WindowClosedSignal& signal);

    std::shared_ptr<SignalBus> _signalBus;
    std::vector<Ref<WindowBase>> _windows;
    ConnectionList _windowSignals;
};

} // namespace twinspot
