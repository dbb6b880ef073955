#pragma once

#include <memory>
#include <vector>

#include "core/lifetime/DisposableObject.h"
#include "core/loop/IGameLoopListener.h"
#include "core/time/IClock.h"

namespace twinspot {

// The one per-frame dispatcher: objects that need a call every frame register here. The engine calls
// RunFrame once per frame; it updates the scaled-time listeners with the clock's delta time, then the
// real-time listeners with its unscaled delta time.
//
// Each list is walked by index with its count read before every step:
// - a disposed entry is removed where it stands and the entry moved into its place is visited next;
// - a listener registered during the pass is appended and updated in the same pass;
// - a listener that unregisters itself is removed at once, so the entry that followed it is skipped in
//   this pass;
// - an exception of a listener is logged and the pass goes on; the listener is called again next frame.
// The loop holds its listeners (shared ownership) until they leave; one that leaves during a pass is
// released after the pass. A frame allocates nothing.
class GameLoopService : public DisposableObject {
public:
    explicit GameLoopService(const IClock& clock) : _clock(clock) {}

    // Appends the listener to each list whose interface it implements; no duplicate check.
    void Register(std::shared_ptr<IGameLoopListener> listener);
    // Removes the listener's first occurrence from each list whose interface it implements.
    void Unregister(const IGameLoopListener& listener);

    void RunFrame();

    // Once: empties the scaled-time list (the real-time list stays), then the base disposal.
    void Dispose() override;

    std::size_t UpdateListenersCount() const { return _updateListeners.size(); }
    std::size_t UpdateRealtimeListenersCount() const { return _updateRealtimeListeners.size(); }

private:
    template <class L>
    struct Entry {
        std::shared_ptr<IGameLoopListener> listener;
        L* target;
    };

    template <class L>
    void Add(std::vector<Entry<L>>& list, const std::shared_ptr<IGameLoopListener>& listener);
    template <class L>
    void RemoveFirst(std::vector<Entry<L>>& list, const IGameLoopListener& listener);
    template <class L, void (L::*Update)(float)>
    void UpdateListeners(std::vector<Entry<L>>& list, float deltaTime);
    template <class L>
    void RemoveAt(std::vector<Entry<L>>& list, std::size_t index);
    void ReleaseAfterPass();

    const IClock& _clock;
    std::vector<Entry<IUpdateListener>> _updateListeners;
    std::vector<Entry<IUpdateRealtimeListener>> _updateRealtimeListeners;
    // Listeners that left during a pass; released when the outermost pass ends.
    std::vector<std::shared_ptr<IGameLoopListener>> _leftDuringPass;
    std::vector<std::shared_ptr<IGameLoopListener>> _releasing;
    int _passDepth = 0;
};

} // namespace twinspot
