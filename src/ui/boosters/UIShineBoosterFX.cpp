/*
 * Sweeps the shine from its top to its bottom point and can bounce a target node alongside, both
 * inside one composite future. Start fixes the x position and the pause length; from then on
 * ScheduleNext and OnPauseEnded take turns to repeat the shine. _animation holds the current shine
 * and _schedule the pending pause: OnDisable cancels both, and OnEnable schedules anew.
 */
#include "ui/boosters/UIShineBoosterFX.h"

#include "core/flow/CompositeFuture.h"
#include "core/flow/SequenceFuture.h"
#include "core/flow/WaitFuture.h"
#include "core/futures/FuturePool.h"
#include "core/utils/EngineRandom.h"
#include "ui/results/UiTweens.h"

namespace twinspot {

float UIShineBoosterFX::Height() const { return GetNode().GetRect().height; }

Node* UIShineBoosterFX::ScaleTarget() const {
    Node* target = _scaleTarget.Get();
    return target != nullptr ? target : GetNode().Parent();
}

void UIShineBoosterFX::Start() {
    _started = true;
    _x = GetNode().AnchoredPosition().x;
    if (_settings.isAutoPlay) {
        _delay = EngineRandom::Range(_settings.delayBounds.x, _settings.delayBounds.y);
        ScheduleNext();
    }
}

void UIShineBoosterFX::OnEnable() {
    // Parks the shine at its top point: with topPoint 1 and a height of 40, y is 40.
    GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, _settings.topPoint * Height()});
    // Before Start the delay has not been drawn, so the first pause is left to Start.
    if (_started && _settings.isAutoPlay && !_schedule) {
        ScheduleNext();
    }
}

void UIShineBoosterFX::OnDisable() {
    if (auto schedule = std::move(_schedule)) {
        schedule->Cancel();
    }
    Stop();
}

void UIShineBoosterFX::ScheduleNext() {
    auto pause = FuturePool::Take<WaitFuture>();
    pause->Initialize(_delay, false);
    pause->AddListener(IFuture::Listener::Bind(this, &UIShineBoosterFX::OnPauseEnded));
    _schedule = pause;
    pause->Run();
}

void UIShineBoosterFX::OnPauseEnded(IFuture& pause) {
    // A cancelled or replaced pause must not start a second chain of repeats beside the current
    // one.
    if (pause.IsCancelled() || _schedule.get() != &pause) {
        return;
    }
    _schedule.reset();
    Play();
    ScheduleNext();
}

void UIShineBoosterFX::Play() {
    // The sweep and pulse objects are shared by all plays, so a running shine has to be cancelled
    // before they are emptied and refilled.
    Stop();
    Node& shine = GetNode();
    const float height = Height();
    if (!_sweep) {
        _sweep = std::make_shared<CompositeFuture>();
    }
    const auto& sweep = _sweep;
    sweep->Reuse();
    sweep->AddFuture(UiTweens::MoveAnchored(shine, {_x, _settings.topPoint * height}, {_x, _settings.botPoint * height},
                                            _settings.duration));
    if (Node* target = ScaleTarget(); target != nullptr && _settings.isScaleChanging) {
        const Vector3 rest = target->LocalScale();
        if (!_pulse) {
            _pulse = std::make_shared<SequenceFuture>();
        }
        const auto& pulse = _pulse;
        pulse->Reuse();
        // Beats follow one another and each gets the full duration: two beats at 0.5 take one
        // second, while the sweep's move takes half of that.
        for (int beat = 0; beat < _settings.scaleBeats; ++beat) {
            pulse->AddFuture(UiTweens::Bounce(*target, rest, _settings.scaleModifier, _settings.duration));
        }
        sweep->AddFuture(pulse);
    }
    _animation = sweep;
    sweep->Run();
}

void UIShineBoosterFX::Stop() {
    if (auto animation = std::move(_animation)) {
        animation->Cancel();
    }
}

} // namespace twinspot
