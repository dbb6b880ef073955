/*
 * Stores the clock reading at which the countdown ends and derives the remaining time from it on
 * demand, so nothing has to be decremented per frame. Restart puts a used object through the same
 * setup as the constructor, after dropping what its last run left behind.
 */
#include "core/timers/Timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace twinspot {

Timer::Timer(const IClock& clock, std::int64_t id, float duration, bool realtime, TimerEvent::Listener tick,
             TimerEvent::Listener done)
    : _clock(clock), _id(id), _duration(duration), _end(0.0), _isRealtime(realtime) {
    _end = ClockReading() + static_cast<double>(duration);
    // A pooled timer is restarted with or without either listener; room for one of each from the start
    // keeps those restarts from allocating.
    _timerTick.Reserve(1);
    _timerDone.Reserve(1);
    if (tick) {
        // Release keeps the listener subscribed after the temporary Connection is destroyed at the
        // end of this statement.
        _timerTick.Add(std::move(tick)).Release();
    }
    if (done) {
        _timerDone.Add(std::move(done)).Release();
    }
}

void Timer::Restart(std::int64_t id, float duration, bool realtime, TimerEvent::Listener tick,
                    TimerEvent::Listener done) {
    Reuse();
    // Drops the cached reading; otherwise a restart within the frame of the last read would report
    // the old run's remaining time.
    _frame = -1;
    _remainingTime = 0.0f;
    _isRealtime = realtime;
    _id = id;
    _duration = duration;
    _end = ClockReading() + static_cast<double>(duration);
    _timerTick.Clear();
    _timerDone.Clear();
    if (tick) {
        _timerTick.Add(std::move(tick)).Release();
    }
    if (done) {
        _timerDone.Add(std::move(done)).Release();
    }
}

float Timer::Remaining() const {
    const std::int64_t frame = _clock.FrameCount();
    // Reads within one frame share one value: with an end of 15 and a clock at 12, Remaining is 3
    // until the frame number changes.
    if (_frame != frame) {
        _frame = frame;
        _remainingTime = static_cast<float>(_end - ClockReading());
    }
    return std::max(_remainingTime, 0.0f);
}

void Timer::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _timerTick.Clear();
    _timerDone.Clear();
    DisposableObject::Dispose();
}

bool Timer::Equals(const ITimer* other) const {
    if (other == this) {
        return true;
    }
    if (!other) {
        return false;
    }
    const float a = _duration;
    const float b = other->Duration();
    const bool sameDuration = a == b || (std::isnan(a) && std::isnan(b));
    return sameDuration && _id == other->Id();
}

} // namespace twinspot
