/*
 * Keeps routines and delayed calls owned until they end or are stopped. Both go through Start,
 * which enters the runner in _running, attaches RunnerEnded and then runs it; RunnerEnded takes
 * the entry out again. A delayed call is also listed in _waits, which RunFrame polls against the
 * clock, so its action runs inside RunFrame. StopAll empties both lists before it cancels what
 * they held.
 */
#include "core/loop/CoroutineService.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "core/futures/Future.h"
#include "core/log/Log.h"
#include "core/routines/CoroutineFuture.h"

namespace twinspot {
namespace {

// A failing delayed action is logged; the other delayed calls of the frame still run.
void LogFailure() {
    // Rethrows the exception being handled to sort it by type, so call this only from inside a
    // catch block; elsewhere the bare throw terminates the program.
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("CoroutineService", error.what());
    } catch (...) {
        Log::Error("CoroutineService", "a delayed action threw an exception that is not a std::exception");
    }
}

} // namespace

// A wait on the service's clock, ended by RunFrame.
class CoroutineService::DelayWait final : public Future {
public:
    DelayWait(const IClock& clock, double endTime, bool realtime)
        : _clock(clock), _endTime(endTime), _startFrame(clock.FrameCount()), _realtime(realtime) {}

    bool IsDue() const {
        const double now = _realtime ? _clock.RealTime() : _clock.Time();
        // Both tests count: a wait of 0.01 seconds made in frame 10 is not due in frame 10
        // whatever the time, and in frame 11 only once the clock has reached _endTime.
        return _clock.FrameCount() > _startFrame && now >= _endTime;
    }

protected:
    void OnRun() override {}
    void OnComplete() override {}

private:
    const IClock& _clock;
    double _endTime;
    std::int64_t _startFrame;
    bool _realtime;
};

CoroutineService::~CoroutineService() { StopAll(); }

CoroutineHandle CoroutineService::StartCoroutine(Routine routine) {
    return Start(std::make_shared<RoutineFuture>(std::move(routine)), nullptr);
}

CoroutineHandle CoroutineService::StartCoroutine(Routine routine, Callback callback) {
    return Start(std::make_shared<RoutineFuture>(std::move(routine)), std::move(callback));
}

CoroutineHandle CoroutineService::DelayCall(Callback action, float time, bool unscaledTime) {
    if (time <= 0.0f) {
        if (action) {
            // An exception thrown here reaches the caller of DelayCall instead of the log.
            action();
        }
        return {};
    }
    const double now = unscaledTime ? _clock.RealTime() : _clock.Time();
    auto wait = std::make_shared<DelayWait>(_clock, now + static_cast<double>(time), unscaledTime);
    _waits.push_back(wait);
    return Start(wait, std::move(action));
}

// The service lets go of the runner first, so that a failing callback leaves nothing behind.
CoroutineHandle CoroutineService::Start(const FuturePtr& runner, Callback then) {
    // Entered before Run, because a routine without a wait can end inside Run and RunnerEnded must
    // then find it.
    _running.emplace(runner.get(), Running{_started++, runner});
    runner->AddListener(IFuture::Listener::Bind(this, &CoroutineService::RunnerEnded));
    if (then) {
        runner->AddListener([then = std::move(then)](IFuture& ended) {
            if (ended.IsDone()) {
                then();
            }
        });
    }
    CoroutineHandle handle(runner);
    runner->Run();
    return handle;
}

void CoroutineService::RunnerEnded(IFuture& runner) {
    _running.erase(&runner);
    const auto wait = std::find_if(_waits.begin(), _waits.end(), [&](const auto& w) { return w.get() == &runner; });
    if (wait != _waits.end()) {
        _waits.erase(wait);
    }
}

void CoroutineService::RunFrame() {
    std::size_t index = 0;
    while (index < _waits.size()) {
        if (_waits[index]->IsDue()) {
            // Completing removes it from the list (and may start or stop other calls).
            const auto due = _waits[index];
            try {
                due->Complete();
            } catch (...) {
                LogFailure();
            }
            // Advance only if the entry is still in place. With A and B both due, ending A at
            // index 0 moves B to index 0, and stepping on would miss B this frame.
            if (index < _waits.size() && _waits[index] == due) {
                ++index;
            }
        } else {
            ++index;
        }
    }
}

void CoroutineService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    StopAll();
    DisposableObject::Dispose();
}

void CoroutineService::StopAll() {
    // Cancelled from a copy, in the order they started: each cancellation removes its runner from the list.
    std::vector<Running> running;
    running.reserve(_running.size());
    for (auto& item : std::exchange(_running, {})) {
        running.push_back(std::move(item.second));
    }
    // The map has no useful order, so the start numbers restore it.
    std::sort(running.begin(), running.end(), [](const Running& a, const Running& b) { return a.order < b.order; });
    _waits.clear();
    const auto listener = IFuture::Listener::Bind(this, &CoroutineService::RunnerEnded);
    for (const Running& entry : running) {
        // Detached first, so that cancelling does not call back into a service that may be in its
        // destructor.
        entry.runner->RemoveListener(listener);
        entry.runner->Cancel();
    }
}

} // namespace twinspot
