/*
 * Computes the position afresh each frame from the time since enabling, so rounding errors do not
 * add up in the node's position. OnEnable takes the start point that Update and OnDisable rely on.
 */
#include "ui/results/SimpleCycleMover.h"

#include <cmath>

#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"

namespace twinspot {

void SimpleCycleMover::OnEnable() {
    _start = GetNode().LocalPosition().XY();
    _elapsed = 0.0f;
}

Vector2 SimpleCycleMover::End() const {
    if (_isLocal) {
        return _target;
    }
    // A world offset, expressed in the parent's units.
    const Node* parent = GetNode().Parent();
    // With a parent scale of 2, a world offset of 10 becomes 5 local units; an axis scaled to zero
    // gets no offset.
    const Vector2 scale = parent != nullptr ? parent->LossyScale() : Vector2{1.0f, 1.0f};
    return _start + Vector2{scale.x != 0.0f ? _target.x / scale.x : 0.0f, scale.y != 0.0f ? _target.y / scale.y : 0.0f};
}

void SimpleCycleMover::Update() {
    if (_speed <= 0.0f) {
        return;
    }
    _elapsed += Time::DeltaTime();
    const float moves = _elapsed * _speed;
    // At speed 2 after 0.65 s, moves is 1.3: one move completed, t = 0.3. Yoyo runs odd moves
    // backwards, so t becomes 0.7.
    const auto completed = static_cast<long>(std::floor(moves));
    float t = moves - static_cast<float>(completed);
    if (_loopType == LoopType::Yoyo && completed % 2 == 1) {
        t = 1.0f - t;
    }
    const auto ease = EasingFunction::GetEasingFunction(_ease);
    const float p = ease != nullptr ? ease(0.0f, 1.0f, t) : t;
    const Vector2 end = End();
    const Vector2 position = _start + (end - _start) * p;
    GetNode().SetLocalPosition({position.x, position.y, GetNode().LocalPosition().z});
}

void SimpleCycleMover::OnDisable() {
    GetNode().SetLocalPosition({_start.x, _start.y, GetNode().LocalPosition().z});
}

} // namespace twinspot
