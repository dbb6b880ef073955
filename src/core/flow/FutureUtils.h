#pragma once

#include "core/flow/DelayFuture.h"
#include "core/flow/DummyBreakFuture.h"
#include "core/flow/FutureScenarioFuture.h"
#include "core/flow/RunActionFuture.h"
#include "core/flow/SequenceFuture.h"
#include "core/flow/WaitFuture.h"
#include "core/flow/WaitWhileFuture.h"
#include "core/futures/FuturePool.h"
#include "core/futures/FutureTask.h"
#include "core/routines/CoroutineFuture.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace twinspot {

// Makes the common futures. None of them is run here: the caller runs what it gets. The waits, the
// delay and the action future come from the pool; the others are new.
class FutureUtils {
public:
    static std::shared_ptr<FutureTask<>> Run(std::function<void()> method) {
        return std::make_shared<FutureTask<>>(std::move(method));
    }

    // A routine future over func and the arguments to call it with when it runs.
    template <class F, class... Params>
    static std::shared_ptr<CoroutineFuture<std::decay_t<Params>...>> Coroutine(F&& func, Params&&... params) {
        return std::make_shared<CoroutineFuture<std::decay_t<Params>...>>(std::forward<F>(func),
                                                                          std::forward<Params>(params)...);
    }

    static std::shared_ptr<WaitFuture> Wait(float sec, bool realtime) {
        auto future = FuturePool::Take<WaitFuture>();
        future->Initialize(sec, realtime);
        return future;
    }

    static std::shared_ptr<WaitWhileFuture> WaitWhile(WaitWhileFuture::Predicate p) {
        auto future = FuturePool::Take<WaitWhileFuture>();
        future->Initialize(std::move(p));
        return future;
    }

    static std::shared_ptr<RunActionFuture> ActonFuture(RunActionFuture::Action action) {
        auto future = FuturePool::Take<RunActionFuture>();
        future->Initialize(std::move(action));
        return future;
    }

    static std::shared_ptr<DelayFuture> Delay(float sec, bool realtime, FuturePtr delayFuture) {
        auto future = FuturePool::Take<DelayFuture>();
        future->Initialize(sec, realtime, std::move(delayFuture));
        return future;
    }

    static std::shared_ptr<DummyBreakFuture> DummyBreak() { return std::make_shared<DummyBreakFuture>(); }

    static std::shared_ptr<FutureScenarioFuture>
    FutureScenario(std::shared_ptr<::twinspot::FutureScenario> scenario) {
        return std::make_shared<FutureScenarioFuture>(std::move(scenario));
    }

    static std::shared_ptr<::twinspot::SequenceFuture> SequenceFuture(const std::vector<FuturePtr>& futures) {
        return std::make_shared<::twinspot::SequenceFuture>(futures);
    }
};

} // namespace twinspot
