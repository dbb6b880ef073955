/*
 * Runs the front future and advances when it ends: the listener leads to OnFutureEnded, which
 * removes it, raises the events and runs the new front.
 */
#include "core/flow/FutureQueue.h"

#include <algorithm>
#include <stdexcept>

namespace twinspot {

FutureQueue::~FutureQueue() {
    const auto listener = EndedListener();
    for (const auto& future : _queueFutures) {
        future->RemoveListener(listener);
    }
}

void FutureQueue::AddFuture(FuturePtr future) {
    if (!future) {
        throw std::invalid_argument("FutureQueue: the future must not be empty");
    }
    if (future->WasRun() || future->IsDone() || future->IsCancelled()) {
        throw std::logic_error("future already run or completed");
    }
    // Queued before Run, since a future that ends inside Run must already be found by
    // OnFutureEnded.
    _queueFutures.push_back(future);
    future->AddListener(EndedListener());
    if (_queueFutures.size() == 1) {
        _current = future;
        future->Run();
    }
}

void FutureQueue::OnFutureEnded(IFuture& future) {
    const auto it = std::find_if(_queueFutures.begin(), _queueFutures.end(),
                                 [&](const FuturePtr& f) { return f.get() == &future; });
    if (it == _queueFutures.end()) {
        return;
    }
    // Keeps the future alive through the events, as the queue may hold its last reference.
    const FuturePtr ended = *it;
    if (it != _queueFutures.begin()) {
        // A waiting future ended before its turn: it leaves the line; the running one goes on.
        _queueFutures.erase(it);
        _futureCompleted.Invoke(*ended);
        return;
    }
    _queueFutures.pop_front();
    _current = nullptr;
    if (_queueFutures.empty()) {
        _allFutureCompleted.Invoke();
    } else {
        _current = _queueFutures.front();
    }
    _futureCompleted.Invoke(*ended);
    // Read again after the event: a listener may have called Cancel, which clears _current, and
    // then nothing must start.
    if (const auto next = _current) {
        next->Run();
    }
}

void FutureQueue::CancelCurrent() {
    // The copy holds the future while OnFutureEnded resets _current.
    if (const auto current = _current) {
        current->Cancel();
    }
}

void FutureQueue::Cancel() {
    // Moved out first, so a future added by a listener during the loop goes into the emptied queue
    // and is not cancelled here.
    const auto queued = std::move(_queueFutures);
    _queueFutures.clear();
    _current = nullptr;
    const auto listener = EndedListener();
    for (const auto& future : queued) {
        future->RemoveListener(listener);
        future->Cancel();
    }
}

} // namespace twinspot
