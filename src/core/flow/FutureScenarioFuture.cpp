/*
 * Ties a future to a scenario in both directions: the scenario's end completes or cancels the
 * future, and cancelling the future cancels the scenario.
 */
#include "core/flow/FutureScenarioFuture.h"

namespace twinspot {

void FutureScenarioFuture::OnRun() {
    if (!_futureScenario || _futureScenario->IsEmpty()) {
        Complete();
        return;
    }
    _listening = _futureScenario->Completed().Add(this, &FutureScenarioFuture::OnScenarioCompleted);
    _futureScenario->Run();
}

void FutureScenarioFuture::OnScenarioCompleted(bool cancelled) {
    if (cancelled) {
        Cancel();
    } else {
        Complete();
    }
}

void FutureScenarioFuture::OnComplete() {
    if (!_futureScenario) {
        return;
    }
    // Disconnected first, so the Completed raised by the scenario's Cancel does not come back
    // here.
    _listening.Disconnect();
    if (IsCancelled()) {
        _futureScenario->Cancel();
    }
}

} // namespace twinspot
