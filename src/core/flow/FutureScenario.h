#pragma once

#include "core/events/Event.h"
#include "core/flow/CompositeFuture.h"

#include <functional>
#include <memory>
#include <vector>

namespace twinspot {

// A script of steps: the futures of one step run together, the steps one after another. Futures are
// added to the step being filled; Next closes it and opens a new one.
// A listener of Completed must not destroy the scenario.
class FutureScenario final : public IFutureContainer {
public:
    FutureScenario();
    FutureScenario(const FutureScenario&) = delete;
    FutureScenario& operator=(const FutureScenario&) = delete;
    ~FutureScenario() override;

    // Raises std::logic_error "future already run or completed" for a future that has run or ended, and
    // std::invalid_argument for an empty one.
    void AddFuture(FuturePtr future) override;
    // Adds a task future that runs the method.
    void ExecuteTask(std::function<void()> method);
    // Closes the step being filled, unless it is empty.
    void Next();
    // Runs the first step, unless the scenario runs already or has nothing to do.
    void Run();
    // Cancels every step; Completed is then told true.
    void Cancel();

    // One step with no futures.
    bool IsEmpty() const;
    bool IsRun() const { return _isRun; }
    bool IsCancelled() const { return _isCancelled; }
    // When the last step ended or the scenario was cancelled, with whether it was cancelled. The
    // scenario is empty again by then and may be filled anew.
    Event<bool>::Sink Completed() { return _completed; }

private:
    void Init();
    void AppendStep();
    void OnStepEnded(IFuture& step);
    void Finish();
    IFuture::Listener StepListener() { return IFuture::Listener::Bind(this, &FutureScenario::OnStepEnded); }

    std::vector<std::shared_ptr<CompositeFuture>> _compositeFutures;
    std::shared_ptr<CompositeFuture> _current;
    Event<bool> _completed;
    bool _isRun = false;
    bool _isCancelled = false;
};

} // namespace twinspot
