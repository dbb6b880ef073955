#pragma once

#include "core/flow/TimedFuture.h"

namespace twinspot {

// Completes when a timer of the given length ends, on the game clock or the real clock. Cancelling it
// stops the timer. Pooled: take it with FuturePool::Take and Initialize it.
class WaitFuture final : public TimedFuture {
public:
    WaitFuture& Initialize(float duration, bool realtime) {
        _duration = duration;
        _realtime = realtime;
        return *this;
    }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    float _duration = 0.0f;
    std::shared_ptr<ITimer> _waitTimer;
    bool _realtime = false;
};

} // namespace twinspot
