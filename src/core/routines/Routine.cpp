/*
 * Runs a coroutine one step and reports whether it is suspended at a yield, has ended or threw.
 */
#include "core/routines/Routine.h"

#include <stdexcept>

namespace twinspot {

bool Routine::MoveNext() {
    if (Ended()) {
        return false;
    }
    promise_type& promise = _handle.promise();
    if (promise.resuming) {
        throw std::logic_error("Routine: resumed from inside itself");
    }
    promise.yielded.reset();
    promise.resuming = true;
    _handle.resume();
    promise.resuming = false;
    if (promise.error) {
        // Cleared as it is thrown, so later calls just return false.
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    return !_handle.done();
}

} // namespace twinspot
