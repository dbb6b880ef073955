/*
 * Eases a node's local scale between two vectors, one axis at a time. The Initialize overloads all
 * end in the first one and differ in where the start comes from and which depth they set. A run
 * needs a fresh Initialize, since completion drops the target.
 */
#include "engine/animation/ScaleTransformFuture.h"

#include <stdexcept>

#include "engine/animation/AnimationTarget.h"

namespace twinspot {

ScaleTransformFuture& ScaleTransformFuture::Initialize(Node* node, Vector3 start, Vector3 end, Ease ease,
                                                       float time) {
    _transform = Ref<Node>(node);
    _startScale = start;
    _endScale = end;
    _func = EasingFunction::GetEasingFunction(ease);
    _time = time;
    return *this;
}

ScaleTransformFuture& ScaleTransformFuture::Initialize(Node* node, Vector3 end, Ease ease, float time) {
    // Samples the current scale at this call, not when the future runs.
    return Initialize(node, node != nullptr ? node->LocalScale() : Vector3::One(), end, ease, time);
}

ScaleTransformFuture& ScaleTransformFuture::Initialize(Node* node, Vector2 start, Vector2 end, Ease ease,
                                                       float time) {
    return Initialize(node, Vector3(start, 1.0f), Vector3(end, 1.0f), ease, time);
}

ScaleTransformFuture& ScaleTransformFuture::Initialize(Node* node, Vector2 end, Ease ease, float time) {
    // Only the end depth is fixed at 1 here, so a node whose z scale is 0 is eased in depth as
    // well, unlike in the form with two ends.
    return Initialize(node, Vector3(end, 1.0f), ease, time);
}

ScaleTransformFuture& ScaleTransformFuture::Initialize(Node* node, float start, float end, Ease ease, float time) {
    return Initialize(node, Vector3(start, start, start), Vector3(end, end, end), ease, time);
}

ScaleTransformFuture& ScaleTransformFuture::InitializeFlat(Node* node, float start, float end, Ease ease,
                                                           float time) {
    return Initialize(node, Vector3(start, start, 0.0f), Vector3(end, end, 0.0f), ease, time);
}

ScaleTransformFuture& ScaleTransformFuture::Initialize(Node* node, float end, Ease ease, float time) {
    // Depth starts at the node's own value: from (1, 1, 1) with end 2 the target is (2, 2, 0), so
    // z shrinks during the run, whereas InitializeFlat has it at 0 from the start.
    return Initialize(node, Vector3(end, end, 0.0f), ease, time);
}

void ScaleTransformFuture::OnRun() {
    RequireTarget(_transform).SetLocalScale(_startScale);
    StartTimer(_time);
}

void ScaleTransformFuture::OnTimerTick(ITimer& ticking) {
    if (_func == nullptr) {
        throw std::logic_error("ScaleTransformFuture: no easing function");
    }
    const float t = ticking.Elapsed() / _time;
    // The eased values are not clamped here, so a curve that leaves its range shows as a scale
    // beyond the two ends.
    RequireTarget(_transform)
        .SetLocalScale({_func(_startScale.x, _endScale.x, t), _func(_startScale.y, _endScale.y, t),
                        _func(_startScale.z, _endScale.z, t)});
}

void ScaleTransformFuture::OnComplete() {
    TimerFuture::OnComplete();
    // Cancellation is not checked, so a cancelled run jumps to the end scale. A destroyed node is
    // skipped here, while a tick would throw.
    if (Node* node = _transform.Get()) {
        node->SetLocalScale(_endScale);
    }
    _transform.Reset();
}

} // namespace twinspot
