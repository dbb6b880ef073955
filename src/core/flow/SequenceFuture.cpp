#include "core/flow/SequenceFuture.h"

namespace twinspot {

IFuture& SequenceFuture::Run() {
    if (WasRun()) {
        return *this;
    }
    const auto alive = KeepAlive();
    SetWasRun(true);
    CallRunHandlers();
    if (IsCancelled() || IsDone()) {
        return *this; // a Started listener ended it
    }
    if (Children().empty()) {
        Finish();
        return *this;
    }
    RunHead();
    return *this;
}

void SequenceFuture::RunHead() {
    const FuturePtr head = Children().front();
    head->Run();
    Attach(*head);
}

void SequenceFuture::OnChildEnded(bool wasHead) {
    if (Children().empty()) {
        Finish();
    } else if (wasHead) {
        RunHead();
    }
    // A waiting child that ended early just leaves the line; the head keeps running.
}

} // namespace twinspot
