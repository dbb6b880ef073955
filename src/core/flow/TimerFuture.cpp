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
    followed.TimerTick().Add(TimerListener::Bind(this, &TimerFuture::TickStep)).Release();
    _doneListener =
        followed.TimerDone().Add([self = SharedSelf<TimerFuture>()](ITimer&) { self->Complete(); }).Release();
}

void TimerFuture::OnComplete() {
    const auto ended = std::move(timer);
    timer = nullptr;
    if (!ended) {
        return;
    }
    Detach(*ended);
    if (IsCancelled()) {
        ended->Dispose();
    }
}

void TimerFuture::Detach(ITimer& followed) {
    followed.TimerTick().Remove(TimerListener::Bind(this, &TimerFuture::TickStep));
    followed.TimerDone().Remove(_doneListener);
    _doneListener = 0;
}

} // namespace twinspot
