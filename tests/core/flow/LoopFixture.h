#pragma once

#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/loop/GameLoopService.h"
#include "core/time/IClock.h"
#include "core/timers/TimersService.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace twinspot::testing {

// A game loop and a running timers service on a hand-driven clock, bound in a container that the
// future pool injects from. The pool is emptied around each test so that no future keeps services of
// another test.
class LoopFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    LoopFixture() {
        container.BindInstance<GameLoopService>(loop);
        container.BindInstance<TimersService, ITimersService>(timers);
        timers->Run();
        FuturePool::Free();
        futures.emplace(container);
    }
    ~LoopFixture() override {
        futures.reset();
        FuturePool::Free();
        timers->Dispose();
    }

    // One frame of `delta` seconds on both clocks (real time may differ).
    void Frame(float delta = FRAME, float realDelta = -1.0f) {
        clock.Advance(delta, realDelta);
        loop->RunFrame();
    }

    // The loop's scaled-time listeners besides the timers service.
    std::size_t WaitingOnLoop() const { return loop->UpdateListenersCount() - 1; }

    ManualClock clock;
    std::shared_ptr<GameLoopService> loop = std::make_shared<GameLoopService>(clock);
    std::shared_ptr<TimersService> timers = std::make_shared<TimersService>(clock, loop);
    Container container;
    std::optional<FuturePool::ContainerScope> futures;
};

} // namespace twinspot::testing
