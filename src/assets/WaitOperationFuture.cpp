/*
 * Ends the future from the operation's completion call, or at once when nothing is left to wait
 * for.
 */
#include "assets/WaitOperationFuture.h"

namespace twinspot {

void WaitOperationFuture::OnRun() {
    if (!_operation || _operation->IsDone()) {
        Complete();
        return;
    }
    _completed = _operation->AddCompletedListener([this](AssetOperation&) { Complete(); });
}

void WaitOperationFuture::OnComplete() {
    // The listener holds a bare this, so it goes with the run.
    _completed.Disconnect();
    _operation = nullptr;
}

} // namespace twinspot
