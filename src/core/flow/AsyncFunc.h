#pragma once

#include "core/events/Event.h"
#include "core/loop/CoroutineService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace twinspot {

// A restartable asynchronous function: a routine run on an owner's coroutine service, with an event
// when it has run to its end. Starting it again stops the running instance first; a stopped routine
// does not raise Finished. Destroying the object stops its routine.
class AsyncFuncBase {
public:
    explicit AsyncFuncBase(CoroutineService& owner) : _owner(owner) {}
    AsyncFuncBase(const AsyncFuncBase&) = delete;
    AsyncFuncBase& operator=(const AsyncFuncBase&) = delete;
    virtual ~AsyncFuncBase() { Stop(); }

    // Stops the running routine, if any; Finished is not raised.
    void Stop();
    bool IsProcessing() const { return _coroutine.has_value(); }
    Event<>::Sink Finished() { return _finished; }
    CoroutineService& Owner() const { return _owner; }

protected:
    void StartRoutine(Routine routine);

private:
    void OnRoutineEnded(std::uint64_t run);

    CoroutineService& _owner;
    std::optional<CoroutineHandle> _coroutine; // empty when idle
    Event<> _finished;
    std::uint64_t _runs = 0;
    bool _starting = false;
    bool _endedWhileStarting = false;
};

// AsyncFunc<> runs a routine without arguments; AsyncFunc<T> passes the argument of Start to it.
template <class... Args>
class AsyncFunc final : public AsyncFuncBase {
public:
    static_assert(sizeof...(Args) <= 1, "an asynchronous function takes at most one argument");
    using RoutineFunction = std::function<Routine(Args...)>;

    AsyncFunc(CoroutineService& owner, RoutineFunction routine)
        : AsyncFuncBase(owner), _routine(std::move(routine)) {}

    // Raises std::bad_function_call when there is no routine function.
    void Start(Args... args) { StartRoutine(_routine(std::move(args)...)); }

private:
    RoutineFunction _routine;
};

} // namespace twinspot
