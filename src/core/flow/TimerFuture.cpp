#include "core/flow/TimerFuture.h"

namespace twinspot {
namespace {

using TimerListener = ITimer::TimerEvent::Listener;

} // namespace

TimerFuture::~TimerFuture() {
    if (timer) {
        Detach(*timer);
    }
}

void TimerFuture::StartTimer(float time) {
    timer = TimersService()->AddTimer(time, false, TimerListener::Bind(this, &TimerFuture::TickStep),
                                      TimerListener::Bind(this, &TimerFuture::DoneStep));
}

void TimerFuture::FollowTimer(std::shared_ptr<ITimer> followed) {
    timer = std::move(followed);
    if (!timer || timer->IsDisposed()) {
        Complete(); // nothing left to follow: the timer ended already
        return;
    }
    timer->TimerTick().Add(TimerListener::Bind(this, &TimerFuture::TickStep));
    timer->TimerDone().Add(TimerListener::Bind(this, &TimerFuture::DoneStep));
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
    followed.TimerDone().Remove(TimerListener::Bind(this, &TimerFuture::DoneStep));
}

} // namespace twinspot
