#pragma once

#include "core/events/Connection.h"
#include "core/flow/TimedFuture.h"

#include <cmath>
#include <memory>

namespace twinspot {

// Base of the animation futures: driven by one timer, ticking every frame and completing when the
// timer is done. A cancelled future disposes its timer, which silences it (it stays in the service and
// runs out unheard). Once ended the future holds no timer and no longer listens to it. While it runs,
// the timer it follows owns it.
class TimerFuture : public TimedFuture {
protected:
    TimerFuture() = default;

    void OnRun() override {}
    // Subclasses call this first in their own OnComplete.
    void OnComplete() override;

    // Makes a game-time timer of `time` seconds and follows it.
    void StartTimer(float time);
    // Follows a timer that someone else made (its ticks and its end).
    void FollowTimer(std::shared_ptr<ITimer> followed);
    // Progress clamped into [0, 1]; one that is not a number (a zero length) counts as the end.
    static float ClampProgress(float t) { return std::isnan(t) || t > 1.0f ? 1.0f : (t < 0.0f ? 0.0f : t); }
    // Each tick of the timer, while time is left.
    virtual void OnTimerTick(ITimer& /*ticking*/) {}

    std::shared_ptr<ITimer> timer; // the running timer

private:
    void TickStep(ITimer& ticking) { OnTimerTick(ticking); }
    void Attach(ITimer& followed);

    Connection _tickListener;
    Connection _doneListener;
};

} // namespace twinspot
