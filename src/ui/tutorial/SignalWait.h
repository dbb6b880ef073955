#pragma once

#include <memory>

#include "core/events/Connection.h"
#include "core/flow/FutureUtils.h"
#include "core/signals/SignalBus.h"

namespace twinspot {

// Waits for the next firing of the signal T: listens from construction, and Until() is a running future
// that completes on the first frame after the signal was fired. Stops listening when destroyed.
template <class T>
class SignalWait {
public:
    explicit SignalWait(SignalBus& bus) : _fired(std::make_shared<bool>(false)) {
        auto fired = _fired;
        _connection = bus.Subscribe<T>([fired](const T&) { *fired = true; });
    }

    std::shared_ptr<WaitWhileFuture> Until() const {
        auto fired = _fired;
        auto future = FutureUtils::WaitWhile([fired] { return *fired; });
        future->Run();
        return future;
    }
    bool Fired() const { return *_fired; }

private:
    std::shared_ptr<bool> _fired;
    Connection _connection;
};

} // namespace twinspot
