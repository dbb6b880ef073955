#pragma once

#include <cstdint>

namespace twinspot {

// The frame clock that the game's timing rules read: game (scaled) time and real (unscaled) time in
// seconds since start, the deltas of the current frame and the frame number. The engine implements it;
// tests drive ManualClock by hand.
class IClock {
public:
    virtual ~IClock() = default;

    virtual double Time() const = 0;
    virtual double RealTime() const = 0;
    virtual float DeltaTime() const = 0;
    virtual float UnscaledDeltaTime() const = 0;
    virtual std::int64_t FrameCount() const = 0;
};

// A clock advanced explicitly, one frame at a time.
class ManualClock final : public IClock {
public:
    double Time() const override { return _time; }
    double RealTime() const override { return _realTime; }
    float DeltaTime() const override { return _deltaTime; }
    float UnscaledDeltaTime() const override { return _unscaledDeltaTime; }
    std::int64_t FrameCount() const override { return _frameCount; }

    // Starts the next frame: game time advances by delta, real time by realDelta (same as delta if < 0).
    void Advance(float delta, float realDelta = -1.0f) {
        _deltaTime = delta;
        _unscaledDeltaTime = realDelta < 0.0f ? delta : realDelta;
        _time += _deltaTime;
        _realTime += _unscaledDeltaTime;
        ++_frameCount;
    }

private:
    double _time = 0.0;
    double _realTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    std::int64_t _frameCount = 0;
};

} // namespace twinspot
