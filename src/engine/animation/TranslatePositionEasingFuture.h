#pragma once

#include <functional>

#include "core/easing/EasingFunction.h"
#include "core/flow/TimerFuture.h"
#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"

namespace twinspot {

// Moves an element's world position from a start to an end over a time on the game clock: the eased
// progress p = ease(0, 1, t) goes through the path function when one is given (a curve), else straight
// (start + (end - start) * clamp01(p)); depth 0. Sets the start when run; ends at the end position,
// completed or cancelled.
class TranslatePositionEasingFuture final : public TimerFuture {
public:
    using Ease = EasingFunction::Ease;
    using MoveFunction = std::function<Vector2(float, Vector2, Vector2)>;

    TranslatePositionEasingFuture& Initialize(Node* element, Vector2 start, Vector2 end, Ease ease, float time);
    TranslatePositionEasingFuture& Initialize(Node* element, const Node& other, Ease ease, float time);
    // By an offset from the current position (x and y of the offset).
    TranslatePositionEasingFuture& Initialize(Node* element, Vector3 offset, Ease ease, float time);
    TranslatePositionEasingFuture& Initialize(Node* element, Vector2 start, Vector2 end, Ease ease,
                                              MoveFunction path, float time);
    TranslatePositionEasingFuture& Initialize(Node* element, const Node& other, Ease ease, MoveFunction path,
                                              float time);

protected:
    void OnRun() override;
    void OnComplete() override;
    void OnTimerTick(ITimer& ticking) override;

private:
    void Place(Node& element, Vector2 position) const;

    Ref<Node> _rectTransform;
    Vector2 _start;
    Vector2 _end;
    EasingFunction::Function _easingFunction = nullptr;
    MoveFunction _moveFunction;
    float _time = 0.0f;
};

} // namespace twinspot
