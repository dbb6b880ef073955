/*
 * Shows queued windows one after another by running on the game loop only while there is something
 * to show. Schedule queues a window and joins the loop, Update opens the front one in a frame
 * where the windows stack is empty, and Unregister leaves the loop again. _registered records that
 * membership, and the loop itself is held weakly, so it may already be gone when the chain leaves
 * it.
 */
#include "ui/windows/PopupChain.h"

#include "core/di/Container.h"
#include "core/loop/GameLoopService.h"
#include "ui/windows/WindowsStack.h"

namespace twinspot {

PopupChain::PopupChain(std::shared_ptr<WindowsStack> windowsStack, std::shared_ptr<GameLoopService> gameLoopService)
    : _windowsStack(std::move(windowsStack)), _gameLoopService(gameLoopService) {}

PopupChain::~PopupChain() { Dispose(); }

void PopupChain::Inject(Container& container) {
    _windowsStack = container.Resolve<WindowsStack>();
    _gameLoopService = container.Resolve<GameLoopService>();
}

void PopupChain::Schedule(WindowBase* window) {
    if (_paused || window == nullptr || IsDisposed()) {
        return;
    }
    _scheduledWindows.emplace_back(window);
    // Clear can leave the chain on the loop with an empty queue, so the size alone is not enough:
    // without the flag the next window would register it twice.
    if (_scheduledWindows.size() == 1 && !_registered) {
        if (const auto loop = _gameLoopService.lock()) {
            _registered = true;
            loop->Register(shared_from_this());
        }
    }
}

bool PopupChain::IsScheduledOrOpen(const WindowBase* window) const {
    for (const auto& scheduled : _scheduledWindows) {
        if (scheduled.Get() == window) {
            return true;
        }
    }
    return _windowsStack != nullptr && _windowsStack->IsOpen(window);
}

void PopupChain::Update(float) {
    if (_windowsStack->GetWindowsCount() != 0 || _paused) {
        return;
    }
    // A window destroyed while it waited is passed over; at most one window opens per frame.
    while (!_scheduledWindows.empty()) {
        WindowBase* window = _scheduledWindows.front().Get();
        // Popped before Show, so a Schedule or Clear made from inside Show works on a queue
        // without this window.
        _scheduledWindows.pop_front();
        if (window != nullptr) {
            window->Show();
            break;
        }
    }
    if (_scheduledWindows.empty()) {
        Unregister();
    }
}

void PopupChain::Dispose() {
    if (IsDisposed()) {
        return;
    }
    DisposableObject::Dispose();
    Unregister();
}

void PopupChain::Unregister() {
    if (!_registered) {
        return;
    }
    _registered = false;
    if (const auto loop = _gameLoopService.lock()) {
        // Takes a plain reference, because the destructor also gets here and shared_from_this
        // would throw there.
        loop->Unregister(*this);
    }
}

} // namespace twinspot
