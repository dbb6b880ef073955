#include "core/flow/DelayFuture.h"

namespace twinspot {

void DelayFuture::OnRun() {
    const auto service = TimersService();
    _keepAlive = shared_from_this();
    if (_delayedFuture) {
        _delayedFuture->AddListener(DelayedListener());
        if (IsDone() || IsCancelled()) {
            return; // the delayed future had completed already
        }
    }
    _timer = service->AddTimer(_delay, _realtime, {}, {});
    _timerDone = _timer->TimerDone().Add([this](ITimer&) { OnTimerDone(); });
}

void DelayFuture::OnDelayedEnded(IFuture& delayed) {
    if (delayed.IsDone()) {
        Complete();
    }
}

void DelayFuture::OnTimerDone() {
    if (!_delayedFuture) {
        Complete();
        return;
    }
    const auto delayed = _delayedFuture;
    delayed->Run();
}

void DelayFuture::OnComplete() {
    const auto timer = std::move(_timer);
    _timer = nullptr;
    if (timer) {
        if (IsCancelled()) {
            if (const auto service = TimersServiceIfAlive()) {
                service->RemoveTimer(*timer); // a running timer's done step starts the delayed future
            } else {
                timer->Dispose();
            }
        }
        // Completed before the delay was up (someone else ran the delayed future): the timer must not
        // reach this future, which may be in other hands by then.
        _timerDone.Disconnect();
    }
    const auto delayed = std::move(_delayedFuture);
    _delayedFuture = nullptr;
    if (delayed) {
        delayed->RemoveListener(DelayedListener());
        if (IsCancelled()) {
            delayed->Cancel();
        }
    }
    _delay = 0.0f;
    _keepAlive = nullptr; // the caller of Complete or Cancel holds this future until it returns
}

} // namespace twinspot
