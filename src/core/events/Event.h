#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Delegate.h"

namespace twinspot {

// Identifies one registration of an event; 0 is never handed out.
using EventToken = std::uint64_t;

// A multicast list of listeners, called in registration order.
// - A listener can be removed by value (an equal delegate, e.g. the same owner and member function; the
//   most recent equal registration goes) or by the token its registration returned.
// - Delivery is re-entrant and safe: a listener may add or remove listeners (itself included) or clear
//   the list while it is being called. A listener removed during a delivery is not called afterwards in
//   it; one added during a delivery is first called by the next delivery.
// - Storage is reused: once the list has grown, adding, removing and delivering allocate nothing.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    EventToken Add(Listener listener) {
        const EventToken token = ++_lastToken;
        // While a delivery runs, the main list must not move: new entries wait beside it.
        (_delivering > 0 ? _pending : _entries).push_back(Entry{std::move(listener), token, false});
        ++_live;
        return token;
    }

    // Room for count listeners, so that an event that is cleared and refilled allocates nothing more.
    void Reserve(std::size_t count) { _entries.reserve(count); }

    template <class T>
    EventToken Add(T* owner, void (T::*method)(Args...)) {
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
};

} // namespace twinspot
