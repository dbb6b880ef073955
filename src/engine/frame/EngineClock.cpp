/*
 * Advances scaled game time and real time together, once per frame.
 */
#include "engine/frame/EngineClock.h"

#include <algorithm>

namespace twinspot {

void EngineClock::BeginFrame(double realDelta) {
    const double real = std::max(0.0, realDelta);
    _unscaledDeltaTime = static_cast<float>(real);
    // Clamped before scaling: with the default maximum, a 1 s stall at scale 2 advances game time
    // by 2/3 s.
    _deltaTime = std::min(_unscaledDeltaTime, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _realTime += real;
    ++_frameCount;
}

void EngineClock::Reset() {
    // Saved because the assignment below would reset these settings too.
    const float scale = _timeScale;
    const float maximum = _maximumDeltaTime;
    *this = EngineClock{};
    _timeScale = scale;
    _maximumDeltaTime = maximum;
}

EngineClock& Time::Clock() {
    static EngineClock clock;
    return clock;
}

} // namespace twinspot
