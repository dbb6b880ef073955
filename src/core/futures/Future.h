#pragma once

#include "core/futures/FutureBase.h"

namespace twinspot {

// The base of nearly every concrete future. A subclass starts its work in OnRun (registers with a timer,
// the game loop, a callback...) and calls Complete when it ends; OnComplete undoes what OnRun took and
// runs on completion and on cancellation alike (IsCancelled tells them apart). A future that finishes
// synchronously may call Complete from inside OnRun: its Completed and Finalized listeners then run
// before its Started listeners.
//
// Nothing is caught: an exception of a hook or a listener reaches the caller of Run, Complete or Cancel,
// with the flag already changed and the uncalled listeners of that list left in place.
class Future : public FutureBase {
public:
    // Starts the future unless it ran, is done or is cancelled: sets WasRun, calls OnRun, then the
    // Started listeners.
    IFuture& Run() override;
    // Ends the future normally unless it already ended: OnComplete, Completed, then Finalized listeners.
    void Complete();
    // Ends the future as cancelled unless it is a promise or already ended; same calls as Complete.
    void Cancel() override;
    bool Reuse() override { return ResetFlags(); }

protected:
    Future() = default;

    virtual void OnRun() = 0;
    virtual void OnComplete() = 0;

private:
    void End();
};

} // namespace twinspot
