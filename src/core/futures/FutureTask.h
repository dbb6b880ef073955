#pragma once

#include <functional>
#include <utility>

#include "core/futures/ThreadSafeFuture.h"

namespace twinspot {

// Writes the exception being handled to the error log as "[FutureTask] ...". Called from a catch block.
void LogFutureTaskFailure();

// A task future: Run calls its work on the calling thread and completes. When the work throws, the
// exception is logged once and thrown on to the caller of Run; the task then stays running, neither
// done nor cancelled, and its Completed listeners are not called.
//   FutureTask<>  runs an action (which may be empty).
//   FutureTask<T> runs a function and keeps its value in Result() before its listeners are called.
template <class T = void>
class FutureTask;

template <>
class FutureTask<void> : public ThreadSafeFuture {
public:
    using Action = std::function<void()>;

    FutureTask() = default;
    explicit FutureTask(Action action) : _action(std::move(action)) {}

    FutureTask& Initialize(Action action) {
        _action = std::move(action);
        return *this;
    }

protected:
    void OnRun() override {
        try {
            if (_action) {
                _action();
            }
        } catch (...) {
            LogFutureTaskFailure();
            throw;
        }
        Complete();
    }

    void OnComplete() override {}

private:
    Action _action;
};

template <class T>
class FutureTask : public ThreadSafeFuture {
public:
    using Function = std::function<T()>;

    explicit FutureTask(Function func) : _func(std::move(func)) {}

    // The function's value once the task is done; a value-initialised T before.
    const T& Result() const { return _result; }

protected:
    // An empty function fails like a throwing one (std::bad_function_call).
    void OnRun() override {
        try {
            _result = _func();
        } catch (...) {
            LogFutureTaskFailure();
            throw;
        }
        Complete();
    }

    void OnComplete() override {}

private:
    T _result{};
    Function _func;
};

} // namespace twinspot
