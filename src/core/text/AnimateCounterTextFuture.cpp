#include "core/text/AnimateCounterTextFuture.h"

#include <cmath>

#include "core/utils/Format.h"

namespace twinspot {
AnimateCounterTextFuture& AnimateCounterTextFuture::Initialize(const std::shared_ptr<ITextTarget>& text, int from,
                                                               int to, float time) {
    _text.Set(text);
    _from = from;
    _to = to;
    _time = time;
    return *this;
}

void AnimateCounterTextFuture::Show(long long value) {
    _line.clear();
    Format::AppendNumber(_line, value);
    _text.Write(_line);
}

void AnimateCounterTextFuture::OnRun() {
    Show(_from);
    StartTimer(_time);
}

void AnimateCounterTextFuture::OnTimerTick(ITimer& ticking) {
    const float t = ClampProgress(ticking.Elapsed() / _time);
    const double value = static_cast<double>(_from) + static_cast<double>(t) * (static_cast<double>(_to) - _from);
    Show(static_cast<long long>(std::trunc(value)));
}

void AnimateCounterTextFuture::OnComplete() {
    TimerFuture::OnComplete();
    _line.clear();
    Format::AppendNumber(_line, _to);
    _text.WriteIfAlive(_line);
    _text.Reset();
}

} // namespace twinspot
