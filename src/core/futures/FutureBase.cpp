/*
 * Keeps a future's flags and listener lists in step: a listener whose moment has passed is called
 * at once, others wait in a list until Deliver takes them out.
 */
#include "core/futures/FutureBase.h"

namespace twinspot {

IFuture& FutureBase::AddListenerOnRun(Listener listener) {
    // A future that ended without running still queues here, because only the run flag is tested;
    // ResetFlags later drops such listeners.
    if (_wasRun) {
        const auto alive = KeepAlive();
        listener(*this);
    } else {
        _started.Add(std::move(listener));
    }
    return *this;
}

IFuture& FutureBase::AddListener(Listener listener) {
    if (HasEnded()) {
        const auto alive = KeepAlive();
        listener(*this);
    } else {
        _completed.Add(std::move(listener));
    }
    return *this;
}

IFuture& FutureBase::AddListenerOnFinalize(Listener listener) {
    if (HasEnded()) {
        const auto alive = KeepAlive();
        listener(*this);
    } else {
        _finalized.Add(std::move(listener));
    }
    return *this;
}

void FutureBase::RemoveListenerOnRun(const Listener& listener) { _started.Remove(listener); }

void FutureBase::RemoveListener(const Listener& listener) { _completed.Remove(listener); }

void FutureBase::RemoveListenerOnFinalize(const Listener& listener) { _finalized.Remove(listener); }

bool FutureBase::ResetFlags() {
    if (!HasEnded()) {
        return false;
    }
    // After a run the list stays: if OnRun completed the future and a listener reset it, Run still
    // has these Started listeners to deliver.
    if (!_wasRun) {
        _started.Clear();
    }
    _isCancelled = false;
    _isDone = false;
    _wasRun = false;
    return true;
}

void FutureBase::Deliver(FutureListenerList& list) {
    const auto end = list.DeliveryEnd();
    Listener listener;
    while (list.TakeNext(end, listener)) {
        listener(*this);
    }
}

} // namespace twinspot
