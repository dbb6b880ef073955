#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/futures/IFuture.h"

namespace twinspot {

// One of a future's listener lists. Delivery consumes the listeners it calls, one at a time:
//   const auto end = list.DeliveryEnd();
//   IFuture::Listener listener;
//   while (list.TakeNext(end, listener)) listener(future);
// Only registrations made before DeliveryEnd() are delivered; one made during the delivery (possible
// only once the future was reused from a listener) stays for the next one. A listener removed during
// the delivery is not called. A listener is moved out of the list before it is called, so it may add to
// or remove from the same list. A listener that throws leaves the uncalled ones in place.
// Storage is kept when the list drains: in steady use nothing is allocated.
class FutureListenerList {
public:
    using Listener = IFuture::Listener;

    void Add(Listener listener) {
        _entries.push_back(Entry{std::move(listener), _nextSequence++});
        ++_live;
    }

    // Removes the most recent registration equal to the listener; false when there is none.
    bool Remove(const Listener& listener) {
        for (auto i = _entries.size(); i-- > _head;) {
            if (_entries[i].listener && _entries[i].listener == listener) {
                _entries[i].listener.Reset();
                --_live;
                DropConsumed();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        _entries.clear();
        _head = 0;
        _live = 0;
    }

    std::uint64_t DeliveryEnd() const { return _nextSequence; }

    // Moves the oldest live registration made before `end` into `out`; false when there is none.
    bool TakeNext(std::uint64_t end, Listener& out) {
        while (_head < _entries.size() && _entries[_head].sequence < end) {
            Entry& entry = _entries[_head++];
            if (entry.listener) {
                out = std::move(entry.listener);
                --_live;
                DropConsumed();
                return true;
            }
        }
        DropConsumed();
        return false;
    }

private:
    struct Entry {
        Listener listener;
        std::uint64_t sequence;
    };

    void DropConsumed() {
        if (_live == 0) {
            _entries.clear();
            _head = 0;
        }
    }

    std::vector<Entry> _entries;
    std::size_t _head = 0;
    std::size_t _live = 0;
    std::uint64_t _nextSequence = 0;
};

} // namespace twinspot
