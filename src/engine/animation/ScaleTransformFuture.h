#pragma once

#include "core/easing/EasingFunction.h"
#include "core/flow/TimerFuture.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"

namespace twinspot {

// Scales a node from a start to an end scale along an easing curve over a time on the game clock. Sets
// the start when run, the end when it completes or is cancelled. Pooled: take it with FuturePool::Take.
class ScaleTransformFuture final : public TimerFuture {
public:
    using Ease = EasingFunction::Ease;

    ScaleTransformFuture& Initialize(Node* node, Vector3 start, Vector3 end, Ease ease, float time);
    // From the node's current scale.
    ScaleTransformFuture& Initialize(Node* node, Vector3 end, Ease ease, float time);
    // A user-interface element in 2D: depth 1 at both ends.
    ScaleTransformFuture& Initialize(Node* node, Vector2 start, Vector2 end, Ease ease, float time);
    ScaleTransformFuture& Initialize(Node* node, Vector2 end, Ease ease, float time);
    // Uniform on all three axes.
    ScaleTransformFuture& Initialize(Node* node, float start, float end, Ease ease, float time);
    // Uniform on x and y with depth 0 (the user-interface form of single numbers).
    ScaleTransformFuture& InitializeFlat(Node* node, float start, float end, Ease ease, float time);
    // From the current scale to end on x and y with depth 0.
    ScaleTransformFuture& Initialize(Node* node, float end, Ease ease, float time);

protected:
    void OnRun() override;
    void OnComplete() override;
    void OnTimerTick(ITimer& ticking) override;

private:
    Ref<Node> _transform;
    Vector3 _startScale;
    Vector3 _endScale;
    float _time = 0.0f;
    EasingFunction::Function _func = nullptr;
};

} // namespace twinspot
