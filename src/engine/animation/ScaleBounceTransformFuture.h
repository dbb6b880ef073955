#pragma once

#include "core/flow/TimerFuture.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"

namespace twinspot {

// Scales a node linearly out to an end scale in the first half of the time and back in the second; it
// always ends at its start scale, completed or cancelled.
class ScaleBounceTransformFuture final : public TimerFuture {
public:
    ScaleBounceTransformFuture& Initialize(Node* node, Vector3 end, float time);
    ScaleBounceTransformFuture& Initialize(Node* node, Vector3 start, Vector3 end, float time);

protected:
    void OnRun() override;
    void OnComplete() override;
    void OnTimerTick(ITimer& ticking) override;

private:
    Ref<Node> _transform;
    Vector3 _startScale;
    Vector3 _endScale;
    float _time = 0.0f;
};

} // namespace twinspot
