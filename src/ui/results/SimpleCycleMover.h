#pragma once

#include "core/easing/EasingFunction.h"
#include "core/utils/Vector2.h"
#include "engine/scene/Component.h"

namespace twinspot {

// Moves its node endlessly between where it stood when enabled and a target: a local position, or an
// offset from the start in world units. One move takes 1 / speed seconds along the ease; a restart loop
// jumps back to the start after each move, a yoyo loop comes back. Stops (back at the start) when
// disabled.
class SimpleCycleMover final : public ComponentOf<SimpleCycleMover> {
public:
    enum class LoopType {
        Restart,
        Yoyo
    };

    void SetTarget(Vector2 target, bool isLocal) {
        _target = target;
        _isLocal = isLocal;
    }
    void SetSpeed(float speed) { _speed = speed; }
    void SetEase(EasingFunction::Ease ease) { _ease = ease; }
    void SetLoopType(LoopType loopType) { _loopType = loopType; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Vector2 End() const;

    Vector2 _target;
    bool _isLocal = true;
    float _speed = 1.0f;
    EasingFunction::Ease _ease = EasingFunction::Ease::Linear;
    LoopType _loopType = LoopType::Yoyo;
    Vector2 _start;
    float _elapsed = 0.0f;
};

} // namespace twinspot
