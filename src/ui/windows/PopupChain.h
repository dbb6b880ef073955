#pragma once

#include <deque>
#include <memory>

#include "core/lifetime/DisposableObject.h"
#include "core/loop/IGameLoopListener.h"
#include "engine/scene/Object.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class GameLoopService;
class WindowsStack;

// Popups that arrive on their own (a daily reward, a finished tournament) wait here until no window is
// in front, then open one at a time, first scheduled first: while the queue holds windows the chain is
// on the game loop, and each frame in which the windows stack is empty it shows the next one. The shown
// window's opening makes the stack non-empty, so the next one waits until it closes. The chain leaves
// the loop in the step that empties the queue and comes back with the next Schedule. Must be owned by a
// shared_ptr (it registers itself with the loop). Main thread only.
class PopupChain : public DisposableObject,
                   public IUpdateListener,
                   public std::enable_shared_from_this<PopupChain> {
public:
    PopupChain() = default;
    PopupChain(std::shared_ptr<WindowsStack> windowsStack, std::shared_ptr<GameLoopService> gameLoopService);
    ~PopupChain() override;

    void Inject(Container& container);

    // Ignored while paused (the window is dropped); otherwise queued, and the chain joins the loop when
    // the queue was empty.
    void Schedule(WindowBase* window);
    void Clear() { _scheduledWindows.clear(); }

    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

    std::size_t ScheduledCount() const { return _scheduledWindows.size(); }
    // True while the window waits in the queue or is open in front.
    bool IsScheduledOrOpen(const WindowBase* window) const;
    bool IsRegistered() const { return _registered; }

    void Update(float deltaTime) override;
    // Base disposal, then leaves the loop.
    void Dispose() override;

private:
    void Unregister();

    std::shared_ptr<WindowsStack> _windowsStack;
    std::weak_ptr<GameLoopService> _gameLoopService;
    std::deque<Ref<WindowBase>> _scheduledWindows;
    bool _paused = false;
    bool _registered = false;
};

} // namespace twinspot
