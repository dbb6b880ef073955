#pragma once

#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace twinspot {

// Destroys its node a time after it was created (play on awake, the default) or after StartDestroy, then
// raises Destroyed.
class DestroyTime final : public ComponentOf<DestroyTime> {
public:
    DestroyTime() = default;
    // Listeners belong to whoever registered them: a copy starts with none.
    DestroyTime(const DestroyTime& other)
        : ComponentOf<DestroyTime>(other), _time(other._time), _isPlayOnAwake(other._isPlayOnAwake) {}

    void SetTime(float seconds) { _time = seconds; }
    void SetPlayOnAwake(bool playOnAwake) { _isPlayOnAwake = playOnAwake; }
    void StartDestroy();
    Event<>::Sink Destroyed() { return _destroy; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _time = 1.0f;
    bool _isPlayOnAwake = true;
    bool _counting = false;
    float _left = 0.0f;
    Event<> _destroy;
};

} // namespace twinspot
