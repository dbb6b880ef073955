#pragma once

#include <memory>

#include "core/futures/Future.h"
#include "core/timers/ITimersService.h"

namespace twinspot {

class Container;

// Base of the futures that count on the timers service: it is taken from the container when the pool
// makes the future. The service is held weakly, so idle futures in the pool keep no scene alive.
class TimedFuture : public Future {
public:
    void Inject(Container& container);
    void SetTimersService(const std::shared_ptr<ITimersService>& timersService) { _timersService = timersService; }

protected:
    TimedFuture() = default;

    // Raises std::logic_error when there is no timers service (none injected, or it is gone).
    std::shared_ptr<ITimersService> TimersService() const;
    // The service when it is still there, else nullptr.
    std::shared_ptr<ITimersService> TimersServiceIfAlive() const { return _timersService.lock(); }

private:
    std::weak_ptr<ITimersService> _timersService;
};

} // namespace twinspot
