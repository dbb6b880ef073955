#pragma once

#include "core/futures/Future.h"
#include "core/timers/ITimersService.h"

#include <memory>

namespace twinspot {

class Container;

// Base of the futures that count on the timers service: it is taken from the container when the pool
// makes the future. The service is held weakly, so idle futures in the pool keep no scene alive.
// A running timed future is owned by the timer it waits on (its done listener holds it), so it may be
// run and forgotten; a timer disposed unfinished (the service went away) releases it. Timed futures
// must be owned by a std::shared_ptr.
class TimedFuture : public Future {
public:
    void Inject(Container& container);
    void SetTimersService(const std::shared_ptr<ITimersService>& timersService) {
        _timersService = timersService;
    }

protected:
    TimedFuture() = default;

    // Raises std::logic_error when there is no timers service (none injected, or it is gone).
    std::shared_ptr<ITimersService> TimersService() const;
    // This future as its concrete type, sharing ownership.
    template <class Self>
    std::shared_ptr<Self> SharedSelf() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }
    // The service when it is still there, else nullptr.
    std::shared_ptr<ITimersService> TimersServiceIfAlive() const { return _timersService.lock(); }

private:
    std::weak_ptr<ITimersService> _timersService;
};

} // namespace twinspot
