/*
 * Lets several threads drive one future by deciding each state change under _syncRoot and doing
 * the calls that follow outside it. Run, Complete and Cancel test and set their flag in one lock
 * hold, so one caller wins and the others return. Ending then goes through End, which calls the
 * hook, the completed list and the finalized list in that order on the winner's thread.
 */
#include "core/futures/ThreadSafeFuture.h"

namespace twinspot {

IFuture& ThreadSafeFuture::AddListenerOnRun(Listener listener) {
    // Being started depends on one flag, so it fills both places.
    return AddOrCall(_started, std::move(listener), &ThreadSafeFuture::_wasRun, &ThreadSafeFuture::_wasRun);
}

IFuture& ThreadSafeFuture::AddListener(Listener listener) {
    return AddOrCall(_completed, std::move(listener), &ThreadSafeFuture::_isDone, &ThreadSafeFuture::_isCancelled);
}

IFuture& ThreadSafeFuture::AddListenerOnFinalize(Listener listener) {
    return AddOrCall(_finalized, std::move(listener), &ThreadSafeFuture::_isDone, &ThreadSafeFuture::_isCancelled);
}

// The test and the append happen under the lock; a listener that is due is called after it.
IFuture& ThreadSafeFuture::AddOrCall(FutureListenerList& list, Listener listener, Flag due, Flag alsoDue) {
    {
        // The flags are set under this same lock and delivery starts afterwards, so a listener
        // that finds them clear is in the list before Deliver fixes its end.
        const std::lock_guard lock(_syncRoot);
        if (!(this->*due).load() && !(this->*alsoDue).load()) {
            list.Add(std::move(listener));
            return *this;
        }
    }
    const auto alive = weak_from_this().lock();
    listener(*this);
    return *this;
}

void ThreadSafeFuture::RemoveListenerOnRun(const Listener& listener) { Remove(_started, listener); }

void ThreadSafeFuture::RemoveListener(const Listener& listener) { Remove(_completed, listener); }

void ThreadSafeFuture::RemoveListenerOnFinalize(const Listener& listener) { Remove(_finalized, listener); }

void ThreadSafeFuture::Remove(FutureListenerList& list, const Listener& listener) {
    const std::lock_guard lock(_syncRoot);
    list.Remove(listener);
}

IFuture& ThreadSafeFuture::Run() {
    {
        const std::lock_guard lock(_syncRoot);
        if (_wasRun.load() || HasEnded()) {
            return *this;
        }
        _wasRun.store(true);
    }
    const auto alive = weak_from_this().lock();
    OnRun();
    Deliver(_started);
    return *this;
}

void ThreadSafeFuture::Complete() {
    {
        const std::lock_guard lock(_syncRoot);
        // Complete and Cancel both test for an end here, so when they race, the first to take the
        // lock decides the outcome and End runs once.
        if (HasEnded()) {
            return;
        }
        _isDone.store(true);
    }
    End();
}

void ThreadSafeFuture::Cancel() {
    {
        const std::lock_guard lock(_syncRoot);
        if (_promise.load(std::memory_order_seq_cst) || HasEnded()) {
            return;
        }
        _isCancelled.store(true);
    }
    End();
}

bool ThreadSafeFuture::Reuse() {
    const std::lock_guard lock(_syncRoot);
    if (!HasEnded()) {
        return false;
    }
    if (!_wasRun.load()) {
        _started.Clear();
    }
    _isCancelled.store(false);
    _isDone.store(false);
    _wasRun.store(false);
    return true;
}

void ThreadSafeFuture::End() {
    const auto alive = weak_from_this().lock();
    OnComplete();
    Deliver(_completed);
    Deliver(_finalized);
}

// Takes one listener at a time under the lock and calls it after releasing the lock.
void ThreadSafeFuture::Deliver(FutureListenerList& list) {
    std::unique_lock lock(_syncRoot);
    const auto end = list.DeliveryEnd();
    Listener listener;
    while (list.TakeNext(end, listener)) {
        lock.unlock();
        listener(*this);
        // Emptied while unlocked, so that the next TakeNext does not have to discard the old
        // delegate under the lock.
        listener.Reset();
        lock.lock();
    }
}

} // namespace twinspot
