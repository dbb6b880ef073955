#pragma once

#include <cstdint>

#include "core/events/Event.h"
#include "core/lifetime/IDisposableObject.h"

namespace twinspot {

// A countdown against one of the two clocks (game time or real time).
class ITimer : public virtual IDisposableObject {
public:
    using TimerEvent = Event<ITimer&>;

    // Called by Tick(), every frame while the countdown runs.
    virtual TimerEvent::Sink TimerTick() = 0;
    // Called by Done(), once the countdown ended or the timer was stopped early.
    virtual TimerEvent::Sink TimerDone() = 0;

    virtual std::int64_t Id() const = 0;
    // Length in seconds.
    virtual float Duration() const = 0;
    // Seconds left, never negative; read from the clock at most once per frame.
    virtual float Remaining() const = 0;
    virtual float Elapsed() const = 0;
    // 1 - Remaining / Duration: 0 at the start, 1 at the end.
    virtual float Progress() const = 0;
    // The clock reading at which the timer ends.
    virtual double End() const = 0;

    virtual void Tick() = 0;
    virtual void Done() = 0;
};

} // namespace twinspot
