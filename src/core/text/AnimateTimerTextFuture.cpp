#include "core/text/AnimateTimerTextFuture.h"

#include <cmath>

#include "core/utils/Format.h"
#include "core/utils/MathUtils.h"

namespace twinspot {
AnimateTimerTextFuture& AnimateTimerTextFuture::Initialize(const std::shared_ptr<ITextTarget>& text, int from,
                                                           int to) {
    _text.Set(text);
    _from = from;
    _to = to;
    _followed = nullptr;
    return *this;
}

AnimateTimerTextFuture& AnimateTimerTextFuture::Initialize(const std::shared_ptr<ITextTarget>& text,
                                                           std::shared_ptr<ITimer> followed) {
    _text.Set(text);
    _from = followed ? MathUtils::RoundToInt(followed->Duration()) : 0;
    _to = 0;
    _followed = std::move(followed);
    return *this;
}

void AnimateTimerTextFuture::ShowPlain(long long value) {
    _line.clear();
    Format::AppendNumber(_line, value);
    _text.Write(_line);
}

void AnimateTimerTextFuture::OnRun() {
    ShowPlain(_from);
    if (_followed) {
        FollowTimer(std::move(_followed));
    } else {
        StartTimer(static_cast<float>(_from));
    }
}

void AnimateTimerTextFuture::OnTimerTick(ITimer& ticking) {
    const float p = ClampProgress(ticking.Progress());
    const auto n = static_cast<long long>(
        std::trunc(static_cast<double>(_from) + (static_cast<double>(_to) - _from) * static_cast<double>(p)));
    _line.assign("00:");
    if (n >= 0 && n < 10) {
        _line.push_back('0');
    }
    Format::AppendNumber(_line, n);
    _text.Write(_line);
}

void AnimateTimerTextFuture::OnComplete() {
    TimerFuture::OnComplete();
    _followed = nullptr;
    _line.clear();
    Format::AppendNumber(_line, _to);
    _text.WriteIfAlive(_line);
    _text.Reset();
}

} // namespace twinspot
