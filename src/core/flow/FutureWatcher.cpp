#include "core/flow/FutureWatcher.h"

namespace twinspot {

FutureWatcher::FutureWatcher() : _state(std::make_shared<State>()) {
    // One delegate, copied for every registration: its copies compare equal, so it can be detached.
    _removal = IFuture::Listener([state = std::weak_ptr<State>(_state)](IFuture& future) {
        if (const auto s = state.lock()) {
            FuturePtr removed; // released outside the lock
            {
                const std::lock_guard guard(s->lock);
                const auto it = s->futures.find(&future);
                if (it != s->futures.end()) {
                    removed = std::move(it->second);
                    s->futures.erase(it);
                }
            }
        }
    });
}

FutureWatcher::~FutureWatcher() {
    for (const auto& future : Futures()) {
        future->RemoveListener(_removal);
    }
    const std::lock_guard guard(_state->lock);
    _state->futures.clear();
}

void FutureWatcher::AddFuture(const FuturePtr& future) {
    if (!future) {
        return;
    }
    bool added = false;
    {
        const std::lock_guard guard(_state->lock);
        added = _state->futures.try_emplace(future.get(), future).second;
    }
    // Outside the lock: a future that already ended calls the listener at once, which takes the lock.
    if (added) {
        future->AddListener(_removal);
    }
}

void FutureWatcher::CancelFutures() {
    for (const auto& future : Futures()) {
        future->RemoveListener(_removal);
        future->Cancel();
    }
}

std::vector<FuturePtr> FutureWatcher::Futures() const {
    const std::lock_guard guard(_state->lock);
    std::vector<FuturePtr> snapshot;
    snapshot.reserve(_state->futures.size());
    for (const auto& [key, future] : _state->futures) {
        snapshot.push_back(future);
    }
    return snapshot;
}

std::size_t FutureWatcher::FuturesCount() const {
    const std::lock_guard guard(_state->lock);
    return _state->futures.size();
}

} // namespace twinspot
