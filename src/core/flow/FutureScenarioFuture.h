#pragma once

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/flow/FutureScenario.h"
#include "core/futures/Future.h"

#include <memory>

namespace twinspot {

// Runs a scenario as a future: done when the scenario completes, cancelled when it is cancelled (and
// cancelling the future cancels the scenario). An empty scenario completes at once.
class FutureScenarioFuture final : public Future {
public:
    explicit FutureScenarioFuture(std::shared_ptr<FutureScenario> futureScenario)
        : _futureScenario(std::move(futureScenario)) {}

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnScenarioCompleted(bool cancelled);

    std::shared_ptr<FutureScenario> _futureScenario;
    Connection _listening;
};

} // namespace twinspot
