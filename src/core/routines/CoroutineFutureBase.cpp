#include "core/routines/CoroutineFutureBase.h"

#include <stdexcept>
#include <utility>

namespace twinspot {

CoroutineFutureBase::~CoroutineFutureBase() { Detach(); }

bool CoroutineFutureBase::Reuse() { throw std::logic_error("CoroutineFuture: a routine future cannot be reused"); }

void CoroutineFutureBase::OnRun() {
    _routine = MakeRoutine();
    Advance();
}

void CoroutineFutureBase::Step(IFuture& ended) {
    if (&ended != _currentFuture.get() || IsCancelled() || IsDone()) {
        return;
    }
    if (_stepping) {
        // The awaited future had ended already: continue in the loop of the step that attached to it.
        _stepAgain = true;
        return;
    }
    const auto alive = KeepAlive();
    Advance();
}

// Steps in a loop rather than recursively, so that a routine yielding many finished futures in a row
// does not grow the stack.
void CoroutineFutureBase::Advance() {
    struct SteppingScope {
        explicit SteppingScope(CoroutineFutureBase& f) : future(f) { future._stepping = true; }
        ~SteppingScope() {
            future._stepping = false;
            future._resuming = false;
            if (future.IsCancelled() || future.IsDone()) {
                future._routine = Routine();
                future.DropFunction();
            }
        }
        SteppingScope(const SteppingScope&) = delete;
        SteppingScope& operator=(const SteppingScope&) = delete;
        CoroutineFutureBase& future;
    } scope(*this);

    do {
        _stepAgain = false;
        _currentFuture.reset();
        _resuming = true;
        const bool more = _routine.MoveNext();
        _resuming = false;
        if (IsCancelled() || IsDone()) {
            return; // stopped from inside the routine
        }
        if (!more) {
            Complete();
            return;
        }
        _currentFuture = _routine.TakeYielded();
        if (!_currentFuture) {
            return; // suspended until cancelled
        }
        _currentFuture->AddListener(StepListener());
    } while (_stepAgain && !IsCancelled() && !IsDone());
}

void CoroutineFutureBase::OnComplete() {
    // Detached even when completed from outside while waiting: the step must not outlive this future.
    if (const FuturePtr awaited = std::move(_currentFuture)) {
        awaited->RemoveListener(StepListener());
        if (IsCancelled()) {
            awaited->Cancel();
        }
    }
    if (!_resuming) {
        // While the routine itself is running it cannot be destroyed, nor can the function whose captures
        // it may still read; the step drops both once the routine returns.
        _routine = Routine();
        DropFunction();
    }
}

void CoroutineFutureBase::Detach() {
    if (_currentFuture) {
        _currentFuture->RemoveListener(StepListener());
    }
}

} // namespace twinspot
