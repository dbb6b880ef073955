#pragma once

#include "engine/scene/Component.h"

namespace twinspot {

// Turns its node every frame by rotation (degrees per second about the screen axis) times the current
// speed.
class SimpleRotator final : public ComponentOf<SimpleRotator> {
public:
    void SetRotation(float degreesPerSecond) { _rotation = degreesPerSecond; }
    void SetBaseSpeed(float speed) {
        _speed = speed;
        _currentSpeed = speed;
    }
    void SetSpeed(float speed) { _currentSpeed = speed; }
    void RestoreSpeed() { _currentSpeed = _speed; }
    float CurrentSpeed() const { return _currentSpeed; }

protected:
    void Update() override;

private:
    float _rotation = 0.0f;
    float _speed = 1.0f;
    float _currentSpeed = 1.0f;
};

} // namespace twinspot
