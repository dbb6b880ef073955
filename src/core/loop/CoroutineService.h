#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/futures/IFuture.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/ICoroutineService.h"
#include "core/time/IClock.h"

namespace twinspot {

// Runs stepped routines on behalf of plain objects. A routine starts at once (up to its first yield)
// and is driven by the futures it yields; delayed calls wait on the service's clock and are resumed by
// RunFrame, which the engine calls once per frame. Dispose stops every routine and delayed call the
// service started: their callbacks and actions never run.
class CoroutineService : public DisposableObject, public ICoroutineService {
public:
    using Callback = std::function<void()>;

    explicit CoroutineService(const IClock& clock) : _clock(clock) {}
    ~CoroutineService() override;

    CoroutineHandle StartCoroutine(Routine routine) override;
    // Runs the routine to its end, then calls the callback (when set); a stopped routine never calls it.
    CoroutineHandle StartCoroutine(Routine routine, Callback callback);
    // Calls the action (when set) after `time` seconds of real time (unscaledTime) or of game time. When
    // `time` is 0 or less it is called at once, before DelayCall returns; otherwise never in this frame.
    CoroutineHandle DelayCall(Callback action, float time, bool unscaledTime);

    // Ends the delayed calls that are due: the clock reached their time, in a later frame than the call.
    // An action that throws is logged and the other due calls still run.
    void RunFrame();

    void Dispose() override;

    // Routines and delayed calls started and not ended yet.
    std::size_t RunningCount() const { return _running.size(); }

private:
    class DelayWait;

    CoroutineHandle Start(const FuturePtr& runner, Callback then);
    void RunnerEnded(IFuture& runner);
    void StopAll();

    const IClock& _clock;
    // By the runner's address (a routine that ends finds itself at once, however many run), with the
    // order they started in, which stopping them all keeps.
    struct Running {
        std::uint64_t order = 0;
        FuturePtr runner;
    };
    std::unordered_map<const IFuture*, Running> _running;
    std::uint64_t _started = 0;
    std::vector<std::shared_ptr<DelayWait>> _waits;
};

} // namespace twinspot
