#pragma once

#include "core/events/Connection.h"
#include "core/flow/TimedFuture.h"

namespace twinspot {

// Runs another future after a delay and completes when that future completes (not when the delay is
// up, and not when the delayed future is cancelled: the delay then runs until it is cancelled itself).
// Cancelling the delay stops its timer, which starts the delayed future, and then cancels that future.
// Without a delayed future it completes when the delay is up. Pooled: take it with FuturePool::Take.
// While it runs it keeps itself alive (until its delayed future or its cancellation ends it).
class DelayFuture final : public TimedFuture {
public:
    DelayFuture& Initialize(float delay, bool realtime, FuturePtr delayedFuture) {
        _delay = delay;
        _realtime = realtime;
        _delayedFuture = std::move(delayedFuture);
        return *this;
    }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnDelayedEnded(IFuture& delayed);
    void OnTimerDone();
    IFuture::Listener DelayedListener() {
        return IFuture::Listener::Bind(this, &DelayFuture::OnDelayedEnded);
    }

    float _delay = 0.0f;
    FuturePtr _delayedFuture;
    std::shared_ptr<ITimer> _timer;
    Connection _timerDone;
    FuturePtr _keepAlive; // set while running
    bool _realtime = false;
};

} // namespace twinspot
