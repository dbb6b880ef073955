#pragma once

#include <memory>
#include <utility>

#include "core/futures/IFuture.h"

namespace twinspot::HeldFuture {

// Cancels the held animation (if any) and lets go of it first, so that listeners running inside the
// cancel see it gone.
inline void Cancel(std::shared_ptr<IFuture>& future) {
    if (future) {
        auto running = std::move(future);
        running->Cancel();
    }
}

// Whether the held animation has not ended yet.
inline bool IsRunning(const std::shared_ptr<IFuture>& future) {
    return future && !future->IsDone() && !future->IsCancelled();
}

} // namespace twinspot::HeldFuture
