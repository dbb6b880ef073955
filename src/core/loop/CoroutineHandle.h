#pragma once

#include <memory>

#include "core/futures/IFuture.h"

namespace twinspot {

// The handle of a routine (or delayed call) started by the coroutine service. It does not keep the
// routine alive; an empty handle or one whose routine ended is simply not running.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(const FuturePtr& runner) : _runner(runner) {}

    bool IsRunning() const {
        const auto runner = _runner.lock();
        return runner && !runner->IsDone() && !runner->IsCancelled();
    }

    // Stops the routine: it is cancelled with the future it waits for, and its callback never runs.
    void Stop() const {
        if (const auto runner = _runner.lock()) {
            runner->Cancel();
        }
    }

    // The future that drives the routine, while it is alive.
    FuturePtr Runner() const { return _runner.lock(); }

private:
    std::weak_ptr<IFuture> _runner;
};

} // namespace twinspot
