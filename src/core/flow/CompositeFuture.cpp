#include "core/flow/CompositeFuture.h"

namespace twinspot {

IFuture& CompositeFuture::Run() {
    if (WasRun()) {
        return *this;
    }
    const auto alive = KeepAlive();
    SetWasRun(true);
    SetDone(Children().empty());
    CallRunHandlers();
    if (IsDone()) {
        SetWasRun(false);
        CallHandlers();
        CallFinalizeHandlers();
        return *this;
    }
    // Over a copy: children that end inside their own Run leave the live list at once.
    VisitChildrenSnapshot(false, [this](IFuture& child) {
        if (!WasRun() || IsCancelled() || IsDone()) {
            return false; // the composite ended (was cancelled) meanwhile
        }
        child.Run();
        Attach(child);
        return true;
    });
    return *this;
}

void CompositeFuture::OnChildEnded(bool /*wasHead*/) {
    if (Children().empty()) {
        Finish();
    }
}

} // namespace twinspot
