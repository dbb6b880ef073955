#pragma once

#include "core/events/Delegate.h"
#include "core/flow/GameLoopFuture.h"

#include <cstdint>

namespace twinspot {

// Asks its predicate on every scaled-time update of the game loop after it was run and completes on
// the first update where it returns true (never inside Run). Without a predicate every update fails
// with std::logic_error, which the loop logs. Pooled: take it with FuturePool::Take and Initialize it.
// The predicate may end, or even reuse, its own future.
class WaitWhileFuture final : public GameLoopFuture {
public:
    using Predicate = Delegate<bool()>;

    WaitWhileFuture& Initialize(Predicate predicate) {
        _predicate = std::move(predicate);
        return *this;
    }

    void Update(float deltaTime) override;

protected:
    void OnRun() override {
        ++_runs;
        RegisterWithLoop();
    }
    void OnComplete() override;

private:
    Predicate _predicate;
    std::uint64_t _runs = 0;
};

} // namespace twinspot
