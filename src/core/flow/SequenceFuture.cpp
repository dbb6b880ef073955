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

// Steps in a loop rather than recursively: children that end inside their own Run hand over to the
// next one here, so a long run of them does not grow the stack.
void SequenceFuture::RunHead() {
    if (_advancing) {
        _advanceAgain = true;
        return;
    }
    struct AdvancingScope {
        explicit AdvancingScope(bool& flag) : advancing(flag) { advancing = true; }
        ~AdvancingScope() { advancing = false; }
        AdvancingScope(const AdvancingScope&) = delete;
        AdvancingScope& operator=(const AdvancingScope&) = delete;
        bool& advancing;
    } scope(_advancing);
    do {
        _advanceAgain = false;
        const FuturePtr head = Children().front();
        head->Run();
        Attach(*head); // a head that ended already reports at once, which may ask for the next one
    } while (_advanceAgain && WasRun() && !IsCancelled() && !IsDone() && !Children().empty());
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
