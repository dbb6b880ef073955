/*
 * Each state change sets its flag before the hook and the listeners are called, so a Run, Complete
 * or Cancel made from inside one of them finds the new state and returns early.
 */
#include "core/futures/Future.h"

namespace twinspot {

IFuture& Future::Run() {
    if (WasRun() || IsCancelled() || IsDone()) {
        return *this;
    }
    const auto alive = KeepAlive();
    SetWasRun(true);
    OnRun();
    CallRunHandlers();
    return *this;
}

void Future::Complete() {
    if (IsCancelled() || IsDone()) {
        return;
    }
    SetDone(true);
    End();
}

void Future::Cancel() {
    if (IsPromise() || IsCancelled() || IsDone()) {
        return;
    }
    SetCancelled(true);
    End();
}

void Future::End() {
    const auto alive = KeepAlive();
    OnComplete();
    CallHandlers();
    CallFinalizeHandlers();
}

} // namespace twinspot
