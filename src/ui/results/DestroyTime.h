#pragma once

#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"

namespace twinspot {

// Destroys its node a time after it was created (play on awake, the default) or after StartDestroy, then
// raises Destroyed.
class DestroyTime final : public ComponentOf<DestroyTime> {
public:
    DestroyTime() = default;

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
    Fresh<bool> _counting;
    Fresh<float> _left;
    Event<> _destroy;
};

} // namespace twinspot
