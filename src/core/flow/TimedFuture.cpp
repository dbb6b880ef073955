/*
 * Holds the timers service weakly and hands out an owning pointer on demand, throwing when the
 * service is gone or was never set.
 */
#include "core/flow/TimedFuture.h"

#include "core/di/Container.h"

#include <stdexcept>

namespace twinspot {

void TimedFuture::Inject(Container& container) {
    _timersService = container.Resolve<ITimersService>();
}

std::shared_ptr<ITimersService> TimedFuture::TimersService() const {
    auto service = _timersService.lock();
    if (!service) {
        throw std::logic_error("TimedFuture: no timers service to count on");
    }
    return service;
}

} // namespace twinspot
