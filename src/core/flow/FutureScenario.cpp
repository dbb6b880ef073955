/*
 * Keeps a list of composite steps: the front one runs, while AddFuture fills the last. The end of
 * a step reaches OnStepEnded, which erases it and runs the next. After the last step, or on
 * Cancel, Finish opens a fresh empty step and then raises Completed.
 */
#include "core/flow/FutureScenario.h"

#include "core/futures/FutureTask.h"

#include <algorithm>
#include <stdexcept>

namespace twinspot {

FutureScenario::FutureScenario() {
    Init();
}

FutureScenario::~FutureScenario() {
    const auto listener = StepListener();
    for (const auto& step : _compositeFutures) {
        step->RemoveListener(listener);
    }
}

void FutureScenario::Init() {
    _compositeFutures.clear();
    AppendStep();
}

void FutureScenario::AppendStep() {
    auto step = std::make_shared<CompositeFuture>();
    step->AddListener(StepListener());
    _compositeFutures.push_back(step);
    _current = std::move(step);
}

void FutureScenario::AddFuture(FuturePtr future) {
    if (!future) {
        throw std::invalid_argument("FutureScenario: the future must not be empty");
    }
    if (future->WasRun() || future->IsDone() || future->IsCancelled()) {
        throw std::logic_error("future already run or completed");
    }
    _current->AddFuture(std::move(future));
}

void FutureScenario::ExecuteTask(std::function<void()> method) {
    AddFuture(std::make_shared<FutureTask<>>(std::move(method)));
}

void FutureScenario::Next() {
    if (_current->FuturesCount() > 0) {
        AppendStep();
    }
}

void FutureScenario::Run() {
    if (_isRun || _compositeFutures.empty() || _compositeFutures.front()->FuturesCount() == 0) {
        return;
    }
    _isRun = true;
    _isCancelled = false;
    // Held locally because a step that ends inside its own Run is erased from the list meanwhile.
    const auto first = _compositeFutures.front();
    first->Run();
}

void FutureScenario::OnStepEnded(IFuture& step) {
    const auto it = std::find_if(_compositeFutures.begin(), _compositeFutures.end(),
                                 [&](const auto& s) { return s.get() == &step; });
    if (it == _compositeFutures.end()) {
        return;
    }
    _compositeFutures.erase(it);
    if (!_compositeFutures.empty()) {
        const auto next = _compositeFutures.front();
        // A Next after the last future leaves an empty step: adding A, Next, B, Next gives {A},
        // {B}, {}. That empty step completes inside Run, so this call can re-enter OnStepEnded and
        // reach Finish before it returns.
        next->Run();
    } else {
        Finish();
    }
}

void FutureScenario::Cancel() {
    if (_isCancelled) {
        return;
    }
    _isCancelled = true;
    // With the list emptied and each step detached, cancelling one step cannot start the next
    // through OnStepEnded.
    const auto steps = std::move(_compositeFutures);
    _compositeFutures.clear();
    const auto listener = StepListener();
    for (const auto& step : steps) {
        step->RemoveListener(listener);
        step->Cancel();
    }
    Finish();
}

void FutureScenario::Finish() {
    _current = nullptr;
    _isRun = false;
    // The new step is in place before the event, so a listener can add futures and call Run again
    // straight away.
    Init();
    _completed.Invoke(_isCancelled);
}

bool FutureScenario::IsEmpty() const {
    return _compositeFutures.size() == 1 && _compositeFutures.front()->FuturesCount() == 0;
}

} // namespace twinspot
