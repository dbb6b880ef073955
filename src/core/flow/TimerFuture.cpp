/*
 * Connects a future to one timer, made here or handed in: ticks go to the subclass, the done event
 * completes the future, and ending it drops the timer and both connections.
 */
#include "core/flow/TimerFuture.h"

namespace twinspot {
namespace {

using TimerListener = ITimer::TimerEvent::Listener;

} // namespace

void TimerFuture::StartTimer(float time) {
    timer = TimersService()->AddTimer(time, false, {}, {});
    Attach(*timer);
}

void TimerFuture::FollowTimer(std::shared_ptr<ITimer> followed) {
    timer = std::move(followed);
    if (!timer || timer->IsDisposed()) {
        Complete(); // nothing left to follow: the timer ended already
        return;
    }
    Attach(*timer);
}

void TimerFuture::Attach(ITimer& followed) {
    _tickListener = followed.TimerTick().Add(TimerListener::Bind(this, &TimerFuture::TickStep));
    _doneListener =
        followed.TimerDone().Add([self = SharedSelf<TimerFuture>()](ITimer&) { self->Complete(); });
}

void TimerFuture::OnComplete() {
    // Moved out first, so a repeated call finds no timer; the local keeps it alive through the
    // disconnects.
    const auto ended = std::move(timer);
    timer = nullptr;
    if (!ended) {
        return;
    }
    _tickListener.Disconnect();
    _doneListener.Disconnect();
    if (IsCancelled()) {
        ended->Dispose();
    }
}

} // namespace twinspot
