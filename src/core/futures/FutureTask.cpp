/*
 * Rethrows the exception being handled to sort it by type; without one in flight, the bare throw
 * would call std::terminate.
 */
#include "core/futures/FutureTask.h"

#include <exception>
#include <string>

#include "core/log/Log.h"

namespace twinspot {

void LogFutureTaskFailure() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("FutureTask", error.what());
    } catch (...) {
        Log::Error("FutureTask", "the task's work threw an exception that is not a std::exception");
    }
}

} // namespace twinspot
