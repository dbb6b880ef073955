/*
 * The shown number is worked out afresh from the elapsed share of the duration on each tick, so a
 * long frame makes it jump ahead without falling behind.
 */
#include "core/text/AnimateCounterTextFuture.h"

#include <cmath>

namespace twinspot {

AnimateCounterTextFuture& AnimateCounterTextFuture::Initialize(const std::shared_ptr<ITextTarget>& text,
                                                               int from, int to, float time) {
    _text.Set(text);
    _from = from;
    _to = to;
    _time = time;
    return *this;
}

void AnimateCounterTextFuture::OnRun() {
    _text.WriteNumber(_from);
    StartTimer(_time);
}

void AnimateCounterTextFuture::OnTimerTick(ITimer& ticking) {
    const float t = ClampProgress(ticking.Elapsed() / _time);
    // Double arithmetic keeps _to - _from from overflowing an int; 10 to 0 at t = 0.25 gives 7.5,
    // written as 7.
    const double value =
        static_cast<double>(_from) + static_cast<double>(t) * (static_cast<double>(_to) - _from);
    _text.WriteNumber(static_cast<long long>(std::trunc(value)));
}

void AnimateCounterTextFuture::OnComplete() {
    TimerFuture::OnComplete();
    _text.WriteNumberIfAlive(_to);
    _text.Reset();
}

} // namespace twinspot
