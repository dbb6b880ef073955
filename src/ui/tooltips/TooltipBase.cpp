/*
 * Plays the pop-up animation of a tooltip frame as one sequence kept in _future. Its steps hold
 * pointers to this object and its node, so Dispose cancels a running sequence before letting go of
 * it.
 */
#include "ui/tooltips/TooltipBase.h"

#include "core/flow/FutureUtils.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/ui/CanvasGroup.h"

namespace twinspot {

void TooltipBase::Appear() {
    // A call during the animation restarts it from zero; without the cancel two sequences would
    // drive the same scale.
    if (IsAppearing()) {
        _future->Cancel();
    }
    if (CanvasGroup* canvas = _canvas.Get()) {
        canvas->SetAlpha(0.0f);
    }
    GetNode().SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    auto scale = FuturePool::Take<ScaleTransformFuture>();
    scale->Initialize(&GetNode(), Vector2{1.0f, 1.0f}, EasingFunction::Ease::EaseOutBack, APPEAR_SCALE_TIME);
    _future = FutureUtils::SequenceFuture(
        {FutureUtils::Wait(APPEAR_DELAY, false),
         FutureUtils::ActonFuture(RunActionFuture::Action::Bind(this, &TooltipBase::ShowCanvas)), scale});
    _future->Run();
}

bool TooltipBase::IsAppearing() const { return _future && _future->WasRun() && !_future->IsDone(); }

void TooltipBase::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (IsAppearing()) {
        _future->Cancel();
    }
    _future.reset();
    DisposableBehaviour::Dispose();
}

void TooltipBase::ShowCanvas() {
    if (CanvasGroup* canvas = _canvas.Get()) {
        canvas->SetAlpha(1.0f);
    }
}

} // namespace twinspot
