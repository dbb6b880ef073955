/*
 * Drives countdowns from one per-frame Update while letting listeners add, stop or dispose in the
 * middle of it. Besides the id map, a timer's Node can be referenced from _addedList until its
 * activation turn, from the linked list while the pass can visit it, and from _removed while it
 * waits to leave. Its flags and queued count record those references, and ReleaseIfUnused recycles
 * it once none is left. Because a listener can change this state, IsDisposed and the flags are
 * read again after listeners have run.
 */
#include "core/timers/TimersService.h"

#include <utility>

namespace twinspot {

TimersService::TimersService(const IClock& clock, std::shared_ptr<GameLoopService> gameLoopService)
    : _clock(clock), _gameLoopService(std::move(gameLoopService)) {}

TimersService::~TimersService() { Dispose(); }

void TimersService::Run() {
    if (const auto loop = _gameLoopService.lock()) {
        loop->Register(shared_from_this());
    }
}

std::int64_t TimersService::NextId() { return _currentId++; }

std::shared_ptr<ITimer> TimersService::AddTimer(float duration, bool realtime, TimerEvent::Listener tick,
                                                TimerEvent::Listener done) {
    auto timer = MakeTimer(duration, realtime, std::move(tick), std::move(done));
    AddPending(timer);
    return timer;
}

void TimersService::AddTimer(float duration, bool realtime, std::shared_ptr<ITimer>& timer) {
    timer = MakeTimer(duration, realtime, {}, {});
    AddPending(timer);
}

std::shared_ptr<ITimer> TimersService::MakeTimer(float duration, bool realtime, TimerEvent::Listener tick,
                                                 TimerEvent::Listener done) {
    const std::int64_t id = NextId();
    if (_freeTimers.empty()) {
        return std::make_shared<Timer>(_clock, id, duration, realtime, std::move(tick), std::move(done));
    }
    std::shared_ptr<Timer> timer = std::move(_freeTimers.back());
    _freeTimers.pop_back();
    timer->Restart(id, duration, realtime, std::move(tick), std::move(done));
    return timer;
}

bool TimersService::TryAddTimer(std::shared_ptr<ITimer> timer) {
    if (!timer || _mapping.Find(Key(timer->Id()))) {
        return false;
    }
    AddPending(std::move(timer));
    return true;
}

void TimersService::AddPending(std::shared_ptr<ITimer> timer) {
    // A recycled entry comes back with its other flags down and queued at 0, which ReleaseIfUnused
    // requires before freeing it, so only these fields need setting.
    Node& node = AcquireNode();
    node.timer = std::move(timer);
    node.pending = true;
    node.inAdded = true;
    _mapping.Set(Key(node.timer->Id()), &node);
    _addedList.push_back(&node);
    ++_pendingCount;
}

void TimersService::RemoveTimer(const ITimer& timer) {
    // Lookup goes by id, so a timer that has already left the map is ignored.
    Node** found = _mapping.Find(Key(timer.Id()));
    if (!found) {
        return;
    }
    Node& node = **found;
    // Held here: the done listeners may drop every other reference to the timer.
    const std::shared_ptr<ITimer> held = node.timer;
    if (node.active) {
        CallDoneOnce(node);
        // A done listener may have disposed the service, which resets the entry and zeroes the
        // counts; going on would decrement from zero.
        if (IsDisposed()) {
            return;
        }
        if (node.active) { // a done listener may have removed it already
            node.active = false;
            --_activeCount;
            _mapping.Erase(Key(held->Id()));
            // The entry stays linked for now, because Pass may be standing on it or about to step
            // to it.
            Queue(node);
        }
    } else if (node.pending) {
        CallDoneOnce(node);
        if (IsDisposed()) {
            return;
        }
        if (node.pending) {
            // A pending timer isn't in the linked list, so it can leave at once. Its slot in
            // _addedList still points at the entry, and inAdded keeps that from being recycled
            // until ActivationStep gets there.
            node.pending = false;
            --_pendingCount;
            _mapping.Erase(Key(held->Id()));
            _removedEvent.Invoke(*held);
            held->Dispose();
            ReleaseIfUnused(node);
        }
    }
}

// Done() when time is left; a RemoveTimer made by the timer's own done listener does not call it again.
void TimersService::CallDoneOnce(Node& node) {
    if (node.finishing || node.timer->Remaining() <= 0.0f) {
        return;
    }
    node.finishing = true;
    try {
        node.timer->Done();
    } catch (...) {
        // Left raised, the flag would block both a later Done() from here and the recycling of the
        // entry.
        node.finishing = false;
        throw;
    }
    node.finishing = false;
}

void TimersService::Update(float) {
    if (_updating || IsDisposed()) {
        return; // an update started from inside an update would unlink what the outer pass stands on
    }
    _updating = true;
    // Lowers the flag even when a listener throws; otherwise every later Update would return at
    // once.
    struct Scope {
        bool& flag;
        ~Scope() { flag = false; }
    } scope{_updating};
    // Clears out timers stopped between updates before the pass could visit them again.
    RemovalStep();
    ActivationStep();
    Pass();
    RemovalStep();
}

void TimersService::RemovalStep() {
    while (_removedHead < _removed.size() && !IsDisposed()) {
        // The index moves on before any listener runs, and the size is read again each round, so
        // entries queued by Removed listeners are handled in this same step.
        Node& node = *_removed[_removedHead++];
        --node.queued;
        {
            // This copy keeps the timer alive during the calls. The inner block drops it before
            // ReleaseIfUnused, whose use_count test would otherwise see 2 and not recycle the
            // timer.
            const std::shared_ptr<ITimer> timer = node.timer;
            _removedEvent.Invoke(*timer);
            timer->Dispose();
        }
        if (IsDisposed()) {
            return; // disposed by a listener: every entry was reset
        }
        // An entry can be queued twice, when it is stopped during the pass and then visited with
        // its time up. The first turn unlinks it and leaves queued at 1, so it isn't freed; the
        // second finds it unlinked and frees it.
        if (node.linked) {
            Unlink(node);
        }
        ReleaseIfUnused(node);
    }
    if (_removedHead >= _removed.size()) {
        _removed.clear();
        _removedHead = 0;
    }
}

void TimersService::ActivationStep() {
    // Timers added by Added listeners wait for the next update.
    const std::size_t count = _addedList.size();
    std::size_t done = 0;
    // Erases the handled front part even when an Added listener throws: with five waiting and the
    // third one throwing, done is 3 and the last two stay for the next update.
    struct Scope {
        TimersService& service;
        std::size_t& done;
        ~Scope() {
            if (!service.IsDisposed()) { // a disposal emptied the list already
                auto& list = service._addedList;
                list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(done));
            }
        }
    } scope{*this, done};
    while (done < count && !IsDisposed()) {
        Node& node = *_addedList[done++];
        node.inAdded = false;
        if (!node.pending) {
            ReleaseIfUnused(node); // removed while pending
            continue;
        }
        // The timer is active and linked before it is announced, so an Added listener that stops
        // it takes RemoveTimer's active branch.
        node.pending = false;
        --_pendingCount;
        node.active = true;
        ++_activeCount;
        Link(node);
        const std::shared_ptr<ITimer> timer = node.timer;
        _added.Invoke(*timer);
    }
}

void TimersService::Pass() {
    Node* node = _head;
    while (node && !IsDisposed()) {
        const std::shared_ptr<ITimer> timer = node->timer;
        if (timer->Remaining() > 0.0f) {
            timer->Tick();
        } else {
            timer->Done();
            // After a disposal the entry is blank and the queue empty, so it must not be queued
            // again.
            if (IsDisposed()) {
                return;
            }
            Queue(*node);
            // RemoveTimer may have done this already, from the timer's own done listener or
            // earlier in the pass; a second decrement would put the count off.
            if (node->active) {
                node->active = false;
                --_activeCount;
                _mapping.Erase(Key(timer->Id()));
            }
        }
        // Read after the listeners ran, which works because entries are linked and unlinked
        // outside the pass, and a disposal sets next to null.
        node = node->next;
    }
}

void TimersService::Queue(Node& node) {
    ++node.queued;
    _removed.push_back(&node);
}

void TimersService::Link(Node& node) {
    node.prev = _tail;
    node.next = nullptr;
    if (_tail) {
        _tail->next = &node;
    } else {
        _head = &node;
    }
    _tail = &node;
    node.linked = true;
}

// A null neighbour means the entry is at that end of the list, so _head or _tail moves instead.
void TimersService::Unlink(Node& node) {
    (node.prev ? node.prev->next : _head) = node.next;
    (node.next ? node.next->prev : _tail) = node.prev;
    node.prev = nullptr;
    node.next = nullptr;
    node.linked = false;
}

TimersService::Node& TimersService::AcquireNode() {
    if (_freeNodes.empty()) {
        // Entries are allocated one by one so that their addresses hold while _nodes grows; the
        // lists and the map keep raw pointers to them.
        _nodes.push_back(std::make_unique<Node>());
        return *_nodes.back();
    }
    Node& node = *_freeNodes.back();
    _freeNodes.pop_back();
    node.free = false;
    return node;
}

// An entry nothing refers to any more goes back to the free list; so does its timer when nobody else
// holds it.
void TimersService::ReleaseIfUnused(Node& node) {
    if (node.free || node.linked || node.active || node.pending || node.inAdded || node.queued > 0 || node.finishing) {
        return;
    }
    if (node.timer.use_count() == 1) {
        // A timer of another class, accepted through TryAddTimer, fails this cast and is simply
        // let go.
        if (auto timer = std::dynamic_pointer_cast<Timer>(node.timer)) {
            node.timer.reset();
            _freeTimers.push_back(std::move(timer));
        }
    }
    node.timer.reset();
    node.free = true;
    _freeNodes.push_back(&node);
}

void TimersService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _removedEvent.Clear();
    if (const auto loop = _gameLoopService.lock()) {
        loop->Unregister(*this);
    }
    // Detached first, disposed after: a timer's disposal listeners may call back into the service.
    std::vector<std::shared_ptr<ITimer>> active;
    for (Node* node = _head; node;) {
        Node* next = node->next;
        active.push_back(node->timer);
        node->next = nullptr;
        node->prev = nullptr;
        node = next;
    }
    _head = nullptr;
    _tail = nullptr;
    _mapping.Clear();
    _addedList.clear();
    _removed.clear();
    _removedHead = 0;
    _freeNodes.clear();
    // Entries are reset in place, not destroyed, since a Pass or RemoveTimer further up the stack
    // may still hold one and read its fields.
    for (auto& node : _nodes) {
        *node = Node{};
        node->free = true;
        _freeNodes.push_back(node.get());
    }
    _activeCount = 0;
    _pendingCount = 0;
    for (const auto& timer : active) {
        timer->Dispose();
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
