#pragma once

#include "core/flow/TimerFuture.h"
#include "core/text/TextFutureTarget.h"

#include <memory>

namespace twinspot {

// Rolls a number shown as text from one integer to another over a time on the game clock: the start
// value when run, then on every tick the integer part (towards zero) of from + t * (to - from), and the
// end value when it completes or is cancelled. Pooled: take it with FuturePool::Take and Initialize it.
class AnimateCounterTextFuture final : public TimerFuture {
public:
    AnimateCounterTextFuture& Initialize(const std::shared_ptr<ITextTarget>& text, int from, int to,
                                         float time);

protected:
    void OnRun() override;
    void OnComplete() override;
    void OnTimerTick(ITimer& ticking) override;

private:
    TextFutureTarget _text;
    int _from = 0;
    int _to = 0;
    float _time = 0.0f;
};

} // namespace twinspot
