#pragma once

#include "core/flow/TimerFuture.h"
#include "engine/scene/Node.h"

namespace twinspot {

// Turns a node about the screen axis from a start to an end rotation (degrees) over a time on the game
// clock, by normalised interpolation of the two rotations as quaternions (the shorter way round, no
// easing). Sets the start when run; ends at the end rotation, completed or cancelled.
class RotateTransformFuture final : public TimerFuture {
public:
    RotateTransformFuture& Initialize(Node* node, float startRotation, float endRotation, float time);
    RotateTransformFuture& Initialize(Node* node, float endRotation, float time);

    // The rotation t of the way from a to b (degrees, t in [0, 1]), in (-180, 180].
    static float Nlerp(float a, float b, float t);

protected:
    void OnRun() override;
    void OnComplete() override;
    void OnTimerTick(ITimer& ticking) override;

private:
    Ref<Node> _transform;
    float _startRotation = 0.0f;
    float _endRotation = 0.0f;
    float _time = 0.0f;
};

} // namespace twinspot
