/*
 * Moves an element by turning elapsed time into eased progress, and progress into a point on a
 * straight line or on a caller's path. The Initialize forms without a path pass an empty function,
 * which is what the tick tests to choose the line. Completion releases both the target and the
 * path, so each run needs its own Initialize.
 */
#include "engine/animation/TranslatePositionEasingFuture.h"

#include <stdexcept>

#include "engine/animation/AnimationTarget.h"
#include "engine/math/Mathf.h"

namespace twinspot {

TranslatePositionEasingFuture& TranslatePositionEasingFuture::Initialize(Node* element, Vector2 start, Vector2 end,
                                                                         Ease ease, float time) {
    return Initialize(element, start, end, ease, MoveFunction{}, time);
}

TranslatePositionEasingFuture& TranslatePositionEasingFuture::Initialize(Node* element, const Node& other, Ease ease,
                                                                         float time) {
    return Initialize(element, other, ease, MoveFunction{}, time);
}

TranslatePositionEasingFuture& TranslatePositionEasingFuture::Initialize(Node* element, Vector3 offset, Ease ease,
                                                                         float time) {
    // The offset counts from where the element stands at this call, not from where it is when the
    // future runs.
    const Vector2 current = element != nullptr ? element->Position().XY() : Vector2{};
    return Initialize(element, current, current + offset.XY(), ease, MoveFunction{}, time);
}

TranslatePositionEasingFuture& TranslatePositionEasingFuture::Initialize(Node* element, Vector2 start, Vector2 end,
                                                                         Ease ease, MoveFunction path, float time) {
    _rectTransform = Ref<Node>(element);
    _start = start;
    _end = end;
    _easingFunction = EasingFunction::GetEasingFunction(ease);
    _moveFunction = std::move(path);
    _time = time;
    return *this;
}

TranslatePositionEasingFuture& TranslatePositionEasingFuture::Initialize(Node* element, const Node& other, Ease ease,
                                                                         MoveFunction path, float time) {
    const Vector2 current = element != nullptr ? element->Position().XY() : Vector2{};
    // Both positions are sampled once, so the end does not follow the other node if it moves
    // later.
    return Initialize(element, current, other.Position().XY(), ease, std::move(path), time);
}

void TranslatePositionEasingFuture::Place(Node& element, Vector2 position) const {
    // Every write sets world z to 0, so the element's earlier depth is not kept once the run
    // starts.
    element.SetPosition(Vector3(position, 0.0f));
}

void TranslatePositionEasingFuture::OnRun() {
    Place(RequireTarget(_rectTransform), _start);
    StartTimer(_time);
}

void TranslatePositionEasingFuture::OnTimerTick(ITimer& ticking) {
    if (_easingFunction == nullptr) {
        throw std::logic_error("TranslatePositionEasingFuture: no easing function");
    }
    // Easing a single progress value instead of each coordinate lets the same number feed either
    // the line or a path.
    const float p = _easingFunction(0.0f, 1.0f, ticking.Elapsed() / _time);
    // Only the straight line clamps progress. Moving from 0 to 100, p = 1.1 stays at 100, but a
    // path function receives the 1.1 and has to handle it.
    const Vector2 position = _moveFunction ? _moveFunction(p, _start, _end) : _start + (_end - _start) * Mathf::Clamp01(p);
    Place(RequireTarget(_rectTransform), position);
}

void TranslatePositionEasingFuture::OnComplete() {
    TimerFuture::OnComplete();
    if (Node* element = _rectTransform.Get()) {
        // The end wins over the path's last point, so a path that finishes elsewhere makes the
        // element jump here.
        Place(*element, _end);
    }
    _rectTransform.Reset();
    // Destroys the stored function with its captures, so a finished future does not keep them
    // alive.
    _moveFunction = nullptr;
}

} // namespace twinspot
