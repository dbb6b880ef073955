#pragma once

#include <stdexcept>

#include "core/easing/EasingFunction.h"
#include "core/flow/TimerFuture.h"
#include "engine/animation/AnimationTarget.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

// Fades a target's alpha (an image's or a text's colour alpha, a group's alpha) from a start to an end
// over a time on the game clock, colour channels kept. Alphas are clamped into [0, 1]. When start and end
// are approximately equal it completes inside Run without a timer. SET_START_ON_RUN decides whether the
// start is applied when run or only from the first tick. It ends at the end alpha, completed or cancelled.
template <class Derived, class Target, bool SET_START_ON_RUN>
class AlphaEasingFuture : public TimerFuture {
public:
    using Ease = EasingFunction::Ease;

    Derived& Initialize(Target* target, float start, float end, Ease ease, float time) {
        _target = Ref<Target>(target);
        _startAlpha = Mathf::Clamp01(start);
        _endAlpha = Mathf::Clamp01(end);
        _func = EasingFunction::GetEasingFunction(ease);
        _time = time;
        return static_cast<Derived&>(*this);
    }
    Derived& Initialize(Target* target, float start, float end, float time) {
        return Initialize(target, start, end, Ease::Linear, time);
    }
    // From the target's current alpha.
    Derived& Initialize(Target* target, float end, float time) {
        return Initialize(target, target != nullptr ? target->Alpha() : 0.0f, end, Ease::Linear, time);
    }

protected:
    void OnRun() override {
        if (Mathf::Approximately(_startAlpha, _endAlpha)) {
            Complete();
            return;
        }
        if constexpr (SET_START_ON_RUN) {
            RequireTarget(_target).SetAlpha(_startAlpha);
        }
        StartTimer(_time);
    }
    void OnTimerTick(ITimer& ticking) override {
        if (_func == nullptr) {
            throw std::logic_error("alpha future: no easing function");
        }
        RequireTarget(_target).SetAlpha(_func(_startAlpha, _endAlpha, ticking.Elapsed() / _time));
    }
    void OnComplete() override {
        TimerFuture::OnComplete();
        if (Target* target = _target.Get()) {
            target->SetAlpha(_endAlpha);
        }
        _target.Reset();
    }

private:
    Ref<Target> _target;
    float _startAlpha = 0.0f;
    float _endAlpha = 0.0f;
    EasingFunction::Function _func = nullptr;
    float _time = 0.0f;
};

// An image's alpha, eased (linear unless an ease is given); the start shows from the first tick.
class ImageAlphaEasingFuture final : public AlphaEasingFuture<ImageAlphaEasingFuture, Image, false> {};
// A group's alpha, set to the start when run.
class CanvasAlphaFuture final : public AlphaEasingFuture<CanvasAlphaFuture, CanvasGroup, true> {};
// A group's alpha, from the first tick.
class CanvasGroupAlphaFuture final : public AlphaEasingFuture<CanvasGroupAlphaFuture, CanvasGroup, false> {};
// A text's alpha, set to the start when run.
class TextAlphaFuture final : public AlphaEasingFuture<TextAlphaFuture, Text, true> {};

} // namespace twinspot
