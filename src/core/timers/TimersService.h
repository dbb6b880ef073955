#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/collections/FlatIntMap.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/GameLoopService.h"
#include "core/loop/IGameLoopListener.h"
#include "core/time/IClock.h"
#include "core/timers/ITimersService.h"
#include "core/timers/Timer.h"

namespace twinspot {

// The timers of a scene, updated once per frame from the game loop's scaled-time pass:
//   1. removal step: timers queued for removal get the Removed listeners, are disposed and unlinked;
//   2. activation step: timers made since the last update become active, in the order they were made,
//      each announced to the Added listeners (timers made by those listeners wait for the next update);
//   3. pass, head to tail: a timer with time left gets Tick(); one without gets Done() and is queued;
//   4. removal step again.
// So a timer's first Tick comes at the update that activates it; a timer never gets a Tick at full
// progress; a timer of duration 0 or less gets one Done() and no Tick. Timers are unlinked only in the
// removal steps, so listeners may stop any timer during the pass; one stopped before the pass reached it
// is still visited (one more Tick, or a second Done() when its time is up).
// Exceptions of listeners end the update (the game loop logs them); the rest runs at the next update.
// Ids come from one counter for the whole process and are never reused. In steady use an update, and
// making and ending timers, allocate nothing: entries and timers nobody else holds are recycled.
class TimersService : public DisposableObject,
                      public ITimersService,
                      public IUpdateListener,
                      public std::enable_shared_from_this<TimersService> {
public:
    TimersService(const IClock& clock, std::shared_ptr<GameLoopService> gameLoopService);
    ~TimersService() override;

    TimerEvent::Sink Added() override { return _added; }
    TimerEvent::Sink Removed() override { return _removedEvent; }

    // Registers the service with the game loop; the service must be owned by a shared_ptr.
    void Run() override;
    std::shared_ptr<ITimer> AddTimer(float duration, bool realtime, TimerEvent::Listener tick,
                                     TimerEvent::Listener done) override;
    void AddTimer(float duration, bool realtime, std::shared_ptr<ITimer>& timer) override;
    bool TryAddTimer(std::shared_ptr<ITimer> timer) override;
    // An active timer: Done() when time is left, then it is queued to leave at the next removal step.
    // A pending timer: Done() when time is left, then Removed listeners and disposal at once; it never
    // ticks. Any other timer: nothing.
    void RemoveTimer(const ITimer& timer) override;

    // The per-frame update; the delta is not used, timers read their clocks.
    void Update(float deltaTime) override;

    // Once: forgets the Removed listeners, leaves the game loop, disposes the active timers without
    // calling Done(), drops pending ones, then the base disposal.
    void Dispose() override;

    std::size_t ActiveCount() const { return _activeCount; }
    std::size_t PendingCount() const { return _pendingCount; }

private:
    struct Node {
        std::shared_ptr<ITimer> timer;
        Node* prev = nullptr;
        Node* next = nullptr;
        bool linked = false; // in the list walked by the pass
        bool active = false; // reachable by id as an active timer
        bool pending = false; // reachable by id as a pending timer
        bool inAdded = false; // still referenced by the pending list
        bool finishing = false; // inside the Done() that RemoveTimer calls
        bool free = false; // in the free list
        int queued = 0; // times it waits in the removal queue
    };

    std::int64_t NextId();
    static std::uint64_t Key(std::int64_t id) { return static_cast<std::uint64_t>(id); }
    std::shared_ptr<ITimer> MakeTimer(float duration, bool realtime, TimerEvent::Listener tick, TimerEvent::Listener done);
    void AddPending(std::shared_ptr<ITimer> timer);
    void RemovalStep();
    void ActivationStep();
    void Pass();
    void Queue(Node& node);
    void CallDoneOnce(Node& node);
    void Link(Node& node);
    void Unlink(Node& node);
    Node& AcquireNode();
    void ReleaseIfUnused(Node& node);

    static inline std::int64_t _currentId = 0;

    const IClock& _clock;
    // Held weakly: the game loop holds the service while it is registered.
    std::weak_ptr<GameLoopService> _gameLoopService;
    FlatIntMap<Node*> _mapping; // active and pending timers by id
    Node* _head = nullptr;
    Node* _tail = nullptr;
    std::vector<Node*> _addedList;
    std::vector<Node*> _removed;
    std::size_t _removedHead = 0;
    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<Node*> _freeNodes;
    std::vector<std::shared_ptr<Timer>> _freeTimers;
    std::size_t _activeCount = 0;
    std::size_t _pendingCount = 0;
    bool _updating = false;
    TimerEvent _added;
    TimerEvent _removedEvent;
};

} // namespace twinspot
