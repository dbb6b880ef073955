#pragma once

#include "core/events/Delegate.h"
#include "core/futures/Future.h"

namespace twinspot {

// Calls an action when run and completes at once. Pooled: take it with FuturePool::Take.
class RunActionFuture final : public Future {
public:
    using Action = Delegate<void()>;

    RunActionFuture& Initialize(Action action) {
        _action = std::move(action);
        return *this;
    }

protected:
    void OnRun() override {
        // Moved out first: the action may end this future, which drops the stored action.
        if (const Action action = std::move(_action)) {
            action();
        }
        Complete();
    }
    void OnComplete() override { _action.Reset(); }

private:
    Action _action;
};

} // namespace twinspot
