/*
 * Drives a node's local scale out and back on a single timer. The start scale is both the first
 * and the last value, which is why completion restores it and not the end scale.
 */
#include "engine/animation/ScaleBounceTransformFuture.h"

#include "engine/animation/AnimationTarget.h"
#include "engine/math/Mathf.h"

namespace twinspot {

ScaleBounceTransformFuture& ScaleBounceTransformFuture::Initialize(Node* node, Vector3 end, float time) {
    return Initialize(node, node != nullptr ? node->LocalScale() : Vector3::One(), end, time);
}

ScaleBounceTransformFuture& ScaleBounceTransformFuture::Initialize(Node* node, Vector3 start, Vector3 end,
                                                                   float time) {
    _transform = Ref<Node>(node);
    _startScale = start;
    _endScale = end;
    _time = time;
    return *this;
}

void ScaleBounceTransformFuture::OnRun() {
    RequireTarget(_transform).SetLocalScale(_startScale);
    StartTimer(_time);
}

void ScaleBounceTransformFuture::OnTimerTick(ITimer& ticking) {
    const float t = ticking.Elapsed() / _time;
    // Each half is stretched to its own 0 to 1. Going from 1 to 2, t = 0.25 gives 1.5 on the way
    // out and t = 0.75 gives 1.5 on the way back. The clamp keeps a tick beyond t = 1 from passing
    // the start scale.
    const Vector3 scale = t < 0.5f ? _startScale + (_endScale - _startScale) * Mathf::Clamp01(2.0f * t)
                                   : _endScale + (_startScale - _endScale) * Mathf::Clamp01(2.0f * (t - 0.5f));
    RequireTarget(_transform).SetLocalScale(scale);
}

void ScaleBounceTransformFuture::OnComplete() {
    TimerFuture::OnComplete();
    if (Node* node = _transform.Get()) {
        node->SetLocalScale(_startScale);
    }
    _transform.Reset();
}

} // namespace twinspot
