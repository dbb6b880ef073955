#include "core/flow/WaitFuture.h"

namespace twinspot {

void WaitFuture::OnRun() {
    _waitTimer = TimersService()->AddTimer(_duration, _realtime, {},
                                           [self = SharedSelf<WaitFuture>()](ITimer&) { self->Complete(); });
}

void WaitFuture::OnComplete() {
    const auto timer = std::move(_waitTimer);
    _waitTimer = nullptr;
    if (!timer) {
        return;
    }
    // Ended by its timer this finds it spent; cancelled, the timer's done step runs and is ignored.
    if (const auto service = TimersServiceIfAlive()) {
        service->RemoveTimer(*timer);
    } else {
        timer->Dispose();
    }
}

} // namespace twinspot
