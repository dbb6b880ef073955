#pragma once

#include "core/events/Event.h"
#include "core/flow/IFutureContainer.h"

#include <deque>

namespace twinspot {

// Runs futures one at a time in the order added: a future added to an empty queue runs at once, the
// next one when it has ended (completed or cancelled).
// A listener of its events must not destroy the queue.
class FutureQueue final : public IFutureContainer {
public:
    FutureQueue() = default;
    FutureQueue(const FutureQueue&) = delete;
    FutureQueue& operator=(const FutureQueue&) = delete;
    ~FutureQueue() override;

    // Raises std::logic_error "future already run or completed" for a future that has run or ended, and
    // std::invalid_argument for an empty one.
    void AddFuture(FuturePtr future) override;
    // Cancels the running future, which lets the next one start.
    void CancelCurrent();
    // Cancels every queued future and empties the queue; raises no event.
    void Cancel();
    std::size_t FuturesCount() const { return _queueFutures.size(); }

    // After each future ends, with that future. For the last one AllFutureCompleted comes first.
    Event<IFuture&>::Sink FutureCompleted() { return _futureCompleted; }
    Event<>::Sink AllFutureCompleted() { return _allFutureCompleted; }

private:
    void OnFutureEnded(IFuture& future);
    IFuture::Listener EndedListener() { return IFuture::Listener::Bind(this, &FutureQueue::OnFutureEnded); }

    std::deque<FuturePtr> _queueFutures;
    FuturePtr _current;
    Event<IFuture&> _futureCompleted;
    Event<> _allFutureCompleted;
};

} // namespace twinspot
