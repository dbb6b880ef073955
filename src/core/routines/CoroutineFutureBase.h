#pragma once

#include "core/futures/Future.h"
#include "core/routines/Routine.h"

namespace twinspot {

// A future that drives a stepped routine. Run makes the routine and takes its first step; each step
// resumes the routine and then waits for the future it yielded (a future that already ended lets the
// next step run at once, within the same call). The future completes when the routine returns. A
// routine that yields nullptr stays suspended, and the future running, until it is cancelled.
// A yielded future that is cancelled ends the wait like a completed one; the routine can read its flags.
// Cancelling detaches from the awaited future and cancels it, then destroys the routine.
// Exceptions of the routine reach whoever drove the step (the caller of Run, or whoever ended the
// awaited future); the future then stays running. Routine futures are never reused or pooled.
class CoroutineFutureBase : public Future {
public:
    ~CoroutineFutureBase() override;

    // Raises std::logic_error: routine futures are made new for each use.
    bool Reuse() override;

    // The future the routine waits for; empty when it waits for nothing.
    const FuturePtr& CurrentFuture() const { return _currentFuture; }

protected:
    CoroutineFutureBase() = default;

    // Makes the routine to run; called once, by Run.
    virtual Routine MakeRoutine() = 0;
    // Drops what MakeRoutine needed; called when the future ends.
    virtual void DropFunction() {}

    void OnRun() override;
    void OnComplete() override;

private:
    void Step(IFuture& ended);
    void Advance();
    void Detach();
    IFuture::Listener StepListener() { return IFuture::Listener::Bind(this, &CoroutineFutureBase::Step); }

    Routine _routine;
    FuturePtr _currentFuture;
    bool _stepping = false;
    bool _stepAgain = false;
    bool _resuming = false;
};

} // namespace twinspot
