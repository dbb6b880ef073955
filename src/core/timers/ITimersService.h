#pragma once

#include <memory>

#include "core/timers/ITimer.h"

namespace twinspot {

// Countdowns on the game clock or the real clock, ticked once per frame.
class ITimersService {
public:
    using TimerEvent = ITimer::TimerEvent;

    virtual ~ITimersService() = default;

    // Called when a pending timer becomes active.
    virtual TimerEvent::Sink Added() = 0;
    // Called when a timer leaves the service.
    virtual TimerEvent::Sink Removed() = 0;

    // Starts the service's per-frame updates.
    virtual void Run() = 0;
    // Makes a timer that starts counting now and becomes active at the next update.
    virtual std::shared_ptr<ITimer> AddTimer(float duration, bool realtime, TimerEvent::Listener tick,
                                             TimerEvent::Listener done) = 0;
    // Stops a timer early: its done listeners run when time was left, then it leaves the service.
    virtual void RemoveTimer(const ITimer& timer) = 0;
    // The same as the first AddTimer without listeners, handing the timer out through `timer`.
    virtual void AddTimer(float duration, bool realtime, std::shared_ptr<ITimer>& timer) = 0;
    // Accepts a timer made elsewhere; false when its id is already active or pending.
    virtual bool TryAddTimer(std::shared_ptr<ITimer> timer) = 0;
};

} // namespace twinspot
