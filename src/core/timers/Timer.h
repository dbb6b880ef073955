#pragma once

#include <cstdint>

#include "core/lifetime/DisposableObject.h"
#include "core/time/IClock.h"
#include "core/timers/ITimer.h"

namespace twinspot {

class TimersService;

// A countdown that starts when it is made: End is the chosen clock's reading then plus the duration.
// Disposing it empties its listener lists; a disposed timer still answers its readings.
class Timer final : public DisposableObject, public ITimer {
public:
    Timer(const IClock& clock, std::int64_t id, float duration, bool realtime, TimerEvent::Listener tick = {},
          TimerEvent::Listener done = {});

    TimerEvent::Sink TimerTick() override { return _timerTick; }
    TimerEvent::Sink TimerDone() override { return _timerDone; }
    std::int64_t Id() const override { return _id; }
    float Duration() const override { return _duration; }
    float Remaining() const override;
    float Elapsed() const override { return _duration - Remaining(); }
    float Progress() const override { return 1.0f - Remaining() / _duration; }
    double End() const override { return _end; }
    bool IsRealtime() const { return _isRealtime; }

    void Tick() override { _timerTick.Invoke(*this); }
    void Done() override { _timerDone.Invoke(*this); }

    void Dispose() override;

    // Same object: equal. Otherwise equal when the ids and the durations are equal (two NaN durations
    // count as equal).
    bool Equals(const ITimer* other) const;

private:
    friend class TimersService;

    // Makes a retired timer count down again under a new id; the service recycles its timers this way.
    void Restart(std::int64_t id, float duration, bool realtime, TimerEvent::Listener tick, TimerEvent::Listener done);
    double ClockReading() const { return _isRealtime ? _clock.RealTime() : _clock.Time(); }

    const IClock& _clock;
    mutable float _remainingTime = 0.0f;
    mutable std::int64_t _frame = -1;
    TimerEvent _timerTick;
    TimerEvent _timerDone;
    std::int64_t _id;
    float _duration;
    double _end;
    bool _isRealtime;
};

} // namespace twinspot
