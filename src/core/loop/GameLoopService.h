#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/collections/FlatIntMap.h"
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
// released after the pass. A frame allocates nothing, and leaving costs no shift of the list. A frame
// started from inside a frame is refused with an error log.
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

    std::size_t UpdateListenersCount() const { return _updateListeners.live; }
    std::size_t UpdateRealtimeListenersCount() const { return _updateRealtimeListeners.live; }

private:
    static constexpr std::size_t NO_PASS = static_cast<std::size_t>(-1);

    // One list of listeners. An entry that leaves becomes a hole (no listener) and the holes are closed
    // after the frame, so that leaving costs no shift of the later entries. The pass reproduces the
    // shift of an immediate removal: each entry that leaves at or before the one being updated makes the
    // pass pass over the next live entry, exactly as if the list had moved down one place.
    template <class L>
    struct List {
        struct Entry {
            std::shared_ptr<IGameLoopListener> listener; // empty: a hole
            L* target;
        };
        std::vector<Entry> entries;
        FlatIntMap<std::size_t> registrations; // per listener address: how many entries it has
        std::size_t live = 0;
        std::size_t passIndex = NO_PASS; // the entry being updated while this list's pass runs
        std::size_t skips = 0; // live entries the pass passes over, as shifted past them
    };

    static std::uint64_t Key(const IGameLoopListener& listener) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&listener));
    }
    template <class L>
    void Add(List<L>& list, const std::shared_ptr<IGameLoopListener>& listener);
    template <class L>
    void RemoveFirst(List<L>& list, const IGameLoopListener& listener);
    template <class L>
    void RemoveAt(List<L>& list, std::size_t index, bool shifts);
    template <class L, void (L::*Update)(float)>
    void UpdateListeners(List<L>& list, float deltaTime);
    template <class L>
    static void CloseHoles(List<L>& list);
    void ReleaseAfterPass();

    const IClock& _clock;
    List<IUpdateListener> _updateListeners;
    List<IUpdateRealtimeListener> _updateRealtimeListeners;
    // Listeners that left during a pass; released when the pass ends.
    std::vector<std::shared_ptr<IGameLoopListener>> _leftDuringPass;
    std::vector<std::shared_ptr<IGameLoopListener>> _releasing;
    bool _inPass = false;
};

} // namespace twinspot
