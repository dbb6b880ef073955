#pragma once

#include <cstdint>

#include "core/time/IClock.h"

namespace twinspot {

// The engine's frame clock. Each frame the backend reports the real time that passed; game time follows
// it scaled by TimeScale, with one frame's step clamped to MaximumDeltaTime (a long stall does not
// teleport animations).
class EngineClock final : public IClock {
public:
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    double Time() const override { return _time; }
    double RealTime() const override { return _realTime; }
    float DeltaTime() const override { return _deltaTime; }
    float UnscaledDeltaTime() const override { return _unscaledDeltaTime; }
    std::int64_t FrameCount() const override { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    // Starts a frame after realDelta seconds of real time.
    void BeginFrame(double realDelta);
    // Back to time zero (a new run or a test).
    void Reset();

private:
    double _time = 0.0;
    double _realTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
};

// The process's frame clock, as game code reads it (a class cannot have a member named after itself, so
// the clock object is EngineClock and Time holds the accessors).
class Time {
public:
    static EngineClock& Clock();
    static double Now() { return Clock().Time(); }
    static double RealtimeSinceStartup() { return Clock().RealTime(); }
    static float DeltaTime() { return Clock().DeltaTime(); }
    static float UnscaledDeltaTime() { return Clock().UnscaledDeltaTime(); }
    static std::int64_t FrameCount() { return Clock().FrameCount(); }
};

} // namespace twinspot
