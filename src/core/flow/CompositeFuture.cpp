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
    // A copy: children that end inside their own Run leave the live list at once.
    const auto children = Children();
    for (const auto& child : children) {
        if (!WasRun() || IsCancelled() || IsDone()) {
            break; // the composite ended (was cancelled) meanwhile
        }
        child->Run();
        Attach(*child);
    }
    return *this;
}

void CompositeFuture::OnChildEnded(bool /*wasHead*/) {
    if (Children().empty()) {
        Finish();
    }
}

} // namespace twinspot
