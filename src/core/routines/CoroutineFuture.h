#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "core/routines/CoroutineFutureBase.h"

namespace twinspot {

// A routine future made from a function and the arguments to call it with (none to four in the game),
// stored at construction. The function is called when the future runs:
//   auto future = std::make_shared<CoroutineFuture<Panel*>>(&ShowPanel, panel);
template <class... Params>
class CoroutineFuture final : public CoroutineFutureBase {
public:
    using Function = std::function<Routine(Params...)>;

    explicit CoroutineFuture(Function func, Params... params) : _func(std::move(func)), _params(std::move(params)...) {}

protected:
    // An empty function raises std::bad_function_call from Run.
    Routine MakeRoutine() override { return std::apply(_func, _params); }
    void DropFunction() override { _func = nullptr; }

private:
    Function _func;
    std::tuple<Params...> _params;
};

// A routine future over a routine made already (the form the coroutine service starts).
class RoutineFuture final : public CoroutineFutureBase {
public:
    explicit RoutineFuture(Routine routine) : _pending(std::move(routine)) {}

protected:
    Routine MakeRoutine() override { return std::move(_pending); }
    void DropFunction() override { _pending = Routine(); }

private:
    Routine _pending;
};

} // namespace twinspot
