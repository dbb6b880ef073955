#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Delegate.h"

namespace twinspot {

template <class... Args>
class EventSink;

// A multicast list of listeners, called in registration order.
// - A listener can be removed by value (an equal delegate, e.g. the same owner and member function; the
//   most recent equal registration goes) or by the token its registration returned.
// - Delivery is re-entrant and safe: a listener may add or remove listeners (itself included) or clear
//   the list while it is being called. A listener removed during a delivery is not called afterwards in
//   it; one added during a delivery is first called by the next delivery.
// - Add returns a Connection that removes the listener when it is destroyed; Release on it keeps the
//   listener for the event's lifetime. Connections may outlive the event.
// - Storage is reused: once the list has grown, adding, removing and delivering allocate nothing.
// The owner of an event hands out its Sink to subscribers, who can then add and remove listeners but
// neither deliver nor clear.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;
    using Sink = EventSink<Args...>;

    Event() = default;
    // Listeners belong to the event they were added to: a copy (of a component made from a template,
    // say) starts without any.
    Event(const Event& /*other*/) {}
    Event& operator=(const Event&) = delete;
    // The listeners and the connections made on other move with it.
    Event(Event&& other) noexcept
        : _entries(std::move(other._entries)), _pending(std::move(other._pending)),
          _live(std::exchange(other._live, 0)), _lastToken(other._lastToken), _link(std::move(other._link)) {
        if (_link) {
            _link->source = this;
        }
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Detach();
            _entries = std::move(other._entries);
            _pending = std::move(other._pending);
            _live = std::exchange(other._live, 0);
            _lastToken = std::max(_lastToken, other._lastToken);
            _link = std::move(other._link);
            if (_link) {
                _link->source = this;
            }
        }
        return *this;
    }
    ~Event() { Detach(); }

    Connection Add(Listener listener) {
        const EventToken token = ++_lastToken;
        // While a delivery runs, the main list must not move: new entries wait beside it.
        (_delivering > 0 ? _pending : _entries).push_back(Entry{std::move(listener), token, false});
        ++_live;
        return Connection(Link(), token);
    }

    // Room for count listeners, so that an event that is cleared and refilled allocates nothing more.
    void Reserve(std::size_t count) {
        _entries.reserve(count);
        Link();
    }

    template <class T>
    Connection Add(T* owner, void (T::*method)(Args...)) {
        return Add(Listener::Bind(owner, method));
    }

    // Removes the most recent registration equal to the listener; false when there is none.
    bool Remove(const Listener& listener) {
        for (auto i = _pending.size(); i-- > 0;) {
            if (_pending[i].listener == listener) {
                RemovePending(i);
                return true;
            }
        }
        for (auto i = _entries.size(); i-- > 0;) {
            if (!_entries[i].removed && _entries[i].listener == listener) {
                MarkRemoved(i);
                return true;
            }
        }
        return false;
    }

    template <class T>
    bool Remove(T* owner, void (T::*method)(Args...)) {
        return Remove(Listener::Bind(owner, method));
    }

    bool Remove(EventToken token) {
        for (std::size_t i = 0; i < _pending.size(); ++i) {
            if (_pending[i].token == token) {
                RemovePending(i);
                return true;
            }
        }
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (!_entries[i].removed && _entries[i].token == token) {
                MarkRemoved(i);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        _pending.clear();
        _live = 0;
        if (_delivering == 0) {
            _entries.clear();
            return;
        }
        for (auto& entry : _entries) {
            entry.removed = true;
        }
    }

    // Calls every listener registered before the call, in registration order. An exception thrown by a
    // listener leaves the call at once; the listeners after it are not called and the list is intact.
    void Invoke(Args... args) {
        DeliveryScope scope(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].removed) {
                // The list neither moves nor shrinks while any delivery runs, so calling in place is safe.
                _entries[i].listener(args...);
            }
        }
    }

    std::size_t Count() const { return _live; }
    bool Empty() const { return _live == 0; }

private:
    struct Entry {
        Listener listener;
        EventToken token;
        bool removed;
    };

    struct DeliveryScope {
        explicit DeliveryScope(Event& e) : event(e) { ++event._delivering; }
        ~DeliveryScope() {
            if (--event._delivering == 0) {
                event.Settle();
            }
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;
        Event& event;
    };

    // Made on the first registration and kept after Clear, so that a refilled event allocates nothing.
    const std::shared_ptr<detail::EventLink>& Link() {
        if (!_link) {
            _link = std::make_shared<detail::EventLink>();
            _link->source = this;
            _link->remove = [](void* source, EventToken token) { return static_cast<Event*>(source)->Remove(token); };
        }
        return _link;
    }

    // Connections still held on this event end nothing from now on.
    void Detach() {
        if (_link) {
            _link->source = nullptr;
            _link.reset();
        }
    }

    void MarkRemoved(std::size_t index) {
        --_live;
        if (_delivering > 0) {
            _entries[index].removed = true;
        } else {
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    void RemovePending(std::size_t index) {
        --_live;
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // After the outermost delivery: drop removed entries and append the ones added meanwhile.
    void Settle() {
        if (_live != _entries.size() + _pending.size() || !_pending.empty()) {
            std::erase_if(_entries, [](const Entry& e) { return e.removed; });
            for (auto& entry : _pending) {
                _entries.push_back(std::move(entry));
            }
            _pending.clear();
        }
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    std::size_t _live = 0;
    int _delivering = 0;
    EventToken _lastToken = 0;
    std::shared_ptr<detail::EventLink> _link;
};

// The subscribing side of an event: add and remove listeners, nothing else. Refers to the event without
// owning it; hand it out from an accessor and use it at once.
template <class... Args>
class EventSink {
public:
    using Listener = typename Event<Args...>::Listener;

    EventSink(Event<Args...>& event) : _event(&event) {} // NOLINT(google-explicit-constructor): an event is its own sink

    Connection Add(Listener listener) const { return _event->Add(std::move(listener)); }
    template <class T>
    Connection Add(T* owner, void (T::*method)(Args...)) const {
        return _event->Add(owner, method);
    }

    bool Remove(const Listener& listener) const { return _event->Remove(listener); }
    template <class T>
    bool Remove(T* owner, void (T::*method)(Args...)) const {
        return _event->Remove(owner, method);
    }
    bool Remove(EventToken token) const { return _event->Remove(token); }

    std::size_t Count() const { return _event->Count(); }
    bool Empty() const { return _event->Empty(); }

private:
    Event<Args...>* _event;
};

} // namespace twinspot
