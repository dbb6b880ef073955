#pragma once

#include "core/flow/TimerFuture.h"
#include "core/text/TextFutureTarget.h"

#include <memory>

namespace twinspot {

// A countdown shown as text: the plain start number when run, "00:" and at least two digits of the
// integer part of from + (to - from) * progress on every tick, the plain end number when it completes
// or is cancelled. It counts on a game-time timer of `from` seconds of its own, or follows a timer that
// someone else owns (from = that timer's length rounded half to even, to = 0); cancelling it disposes
// the timer it follows. Pooled: take it with FuturePool::Take and Initialize it.
class AnimateTimerTextFuture final : public TimerFuture {
public:
    AnimateTimerTextFuture& Initialize(const std::shared_ptr<ITextTarget>& text, int from, int to);
    AnimateTimerTextFuture& Initialize(const std::shared_ptr<ITextTarget>& text,
                                       std::shared_ptr<ITimer> followed);

protected:
    void OnRun() override;
    void OnComplete() override;
    void OnTimerTick(ITimer& ticking) override;

private:
    TextFutureTarget _text;
    int _from = 0;
    int _to = 0;
    std::shared_ptr<ITimer> _followed;
};

} // namespace twinspot
