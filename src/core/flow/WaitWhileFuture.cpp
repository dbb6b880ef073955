#include "core/flow/WaitWhileFuture.h"

#include <stdexcept>

namespace twinspot {

void WaitWhileFuture::Update(float /*deltaTime*/) {
    if (!_predicate) {
        throw std::logic_error("WaitWhileFuture: no predicate to wait on");
    }
    // Held outside the field while it runs, so that ending or re-initialising this future from inside
    // the predicate never destroys the callable being executed.
    Predicate asking = std::move(_predicate);
    const std::uint64_t run = _runs;
    const auto stillThisRun = [&] { return run == _runs && !IsDone() && !IsCancelled(); };
    bool holds = false;
    try {
        holds = asking();
    } catch (...) {
        if (stillThisRun() && !_predicate) {
            _predicate = std::move(asking);
        }
        throw;
    }
    if (!stillThisRun()) {
        return;
    }
    if (!_predicate) {
        _predicate = std::move(asking);
    }
    if (holds) {
        Complete();
    }
}

void WaitWhileFuture::OnComplete() {
    _predicate.Reset();
    UnregisterFromLoop();
}

} // namespace twinspot
