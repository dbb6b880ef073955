/*
 * Holds the idle futures in rings, where the live entries start at _head and wrap past the end of
 * _slots.
 */
#include "core/futures/FuturePool.h"

#include <utility>

namespace twinspot {

void FuturePool::Queue::Push(std::shared_ptr<IFuture> future) {
    if (_count == _slots.size()) {
        // Unroll the ring so that the grown buffer starts at the oldest entry.
        std::vector<std::shared_ptr<IFuture>> grown;
        grown.reserve(_slots.empty() ? 8 : _slots.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) {
            grown.push_back(std::move(_slots[(_head + i) % _slots.size()]));
        }
        // Makes every reserved slot usable, since the index arithmetic takes size() as the ring's
        // capacity.
        grown.resize(grown.capacity());
        _slots = std::move(grown);
        _head = 0;
    }
    // With 8 slots, head 6 and count 3, the new entry goes to slot 1.
    _slots[(_head + _count) % _slots.size()] = std::move(future);
    ++_count;
}

// The queue must not be empty, which Take checks first.
std::shared_ptr<IFuture> FuturePool::Queue::Pop() {
    auto future = std::move(_slots[_head]);
    _head = (_head + 1) % _slots.size();
    --_count;
    return future;
}

void FuturePool::Queue::Clear() {
    for (auto& slot : _slots) {
        slot.reset();
    }
    _head = 0;
    _count = 0;
}

std::vector<std::unique_ptr<FuturePool::Queue>>& FuturePool::Queues() {
    static std::vector<std::unique_ptr<Queue>> queues;
    return queues;
}

FuturePool::Queue& FuturePool::Register() {
    // Queues are held by pointer so the references cached by QueueFor survive growth of this
    // vector.
    Queues().push_back(std::make_unique<Queue>());
    return *Queues().back();
}

void FuturePool::Free() {
    for (auto& queue : Queues()) {
        queue->Clear();
    }
}

} // namespace twinspot
