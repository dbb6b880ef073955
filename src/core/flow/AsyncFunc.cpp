/*
 * Starts and stops one routine at a time, using a run number that both actions raise, so that an
 * end reported by an earlier routine no longer matches and is dropped.
 */
#include "core/flow/AsyncFunc.h"

namespace twinspot {

void AsyncFuncBase::Stop() {
    if (!_coroutine) {
        return;
    }
    const CoroutineHandle running = *_coroutine;
    _coroutine.reset();
    ++_runs; // whatever that routine still does no longer concerns this object
    running.Stop();
}

void AsyncFuncBase::StartRoutine(Routine routine) {
    Stop();
    const std::uint64_t run = ++_runs;
    _starting = true;
    _endedWhileStarting = false;
    CoroutineHandle handle;
    try {
        handle = _owner.StartCoroutine(std::move(routine), [this, run] { OnRoutineEnded(run); });
    } catch (...) {
        _starting = false;
        throw;
    }
    _starting = false;
    // A routine may end inside StartCoroutine, before its handle exists here; storing that handle
    // would leave IsProcessing true.
    if (!_endedWhileStarting && run == _runs) {
        _coroutine = handle;
    }
}

void AsyncFuncBase::OnRoutineEnded(std::uint64_t run) {
    if (run != _runs) {
        return;
    }
    if (_starting) {
        _endedWhileStarting = true;
    }
    _coroutine.reset();
    _finished.Invoke();
}

} // namespace twinspot
