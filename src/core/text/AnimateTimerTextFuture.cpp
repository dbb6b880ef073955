/*
 * Both Initialize overloads only store the setup; OnRun then picks between following the given
 * timer and starting an own one, and ticks from either arrive at OnTimerTick.
 */
#include "core/text/AnimateTimerTextFuture.h"

#include "core/utils/MathUtils.h"

#include <cmath>

namespace twinspot {

AnimateTimerTextFuture& AnimateTimerTextFuture::Initialize(const std::shared_ptr<ITextTarget>& text, int from,
                                                           int to) {
    _text.Set(text);
    _from = from;
    _to = to;
    // OnRun chooses its branch by this pointer alone, so one left from an earlier Initialize has
    // to go.
    _followed = nullptr;
    return *this;
}

AnimateTimerTextFuture& AnimateTimerTextFuture::Initialize(const std::shared_ptr<ITextTarget>& text,
                                                           std::shared_ptr<ITimer> followed) {
    _text.Set(text);
    // A null timer gives 0, and OnRun then starts an own timer of 0 seconds.
    _from = followed ? MathUtils::RoundToInt(followed->Duration()) : 0;
    _to = 0;
    _followed = std::move(followed);
    return *this;
}

void AnimateTimerTextFuture::OnRun() {
    _text.WriteNumber(_from);
    if (_followed) {
        FollowTimer(std::move(_followed));
    } else {
        StartTimer(static_cast<float>(_from));
    }
}

void AnimateTimerTextFuture::OnTimerTick(ITimer& ticking) {
    const float p = ClampProgress(ticking.Progress());
    // From 10 to 0 at p = 0.25 gives 7.5, cut to 7 and shown as "00:07".
    const auto n = static_cast<long long>(
        std::trunc(static_cast<double>(_from) + (static_cast<double>(_to) - _from) * static_cast<double>(p)));
    _text.WriteNumber(n, "00:", 2);
}

void AnimateTimerTextFuture::OnComplete() {
    TimerFuture::OnComplete();
    _followed = nullptr;
    _text.WriteNumberIfAlive(_to);
    _text.Reset();
}

} // namespace twinspot
