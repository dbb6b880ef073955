#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "core/futures/IFuture.h"

namespace twinspot {

// A stepped routine: a C++20 coroutine that yields futures.
//
//   Routine ShowPanel(Panel& panel) {
//       co_yield FuturePool::Take<WaitFuture>()->Initialize(0.05f, false).Run();  // wait for it
//       co_yield nullptr;                                                          // suspend until stopped
//   }
//
// A routine yields a future (a shared_ptr or a reference to a shared-owned future) and is resumed by its
// driver once that future ended; it runs what it yields itself. Yielding nullptr suspends it until its
// driver stops it. The routine does not start when made: the first MoveNext runs it up to its first
// yield. Destroying a Routine destroys the coroutine and the locals it holds.
class Routine {
public:
    struct promise_type {
        FuturePtr yielded;
        std::exception_ptr error;
        bool resuming = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(FuturePtr future) noexcept {
            yielded = std::move(future);
            return {};
        }
        // Raises std::bad_weak_ptr inside the routine when the future is not owned by a shared_ptr.
        std::suspend_always yield_value(IFuture& future) {
            yielded = future.shared_from_this();
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) noexcept {
            yielded.reset();
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Whether this holds a coroutine.
    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Whether the routine ran to its end (or ended by an exception). An empty Routine counts as ended.
    bool Ended() const { return !_handle || _handle.done(); }

    // Runs the routine up to its next yield; false once it has ended. An exception that left the
    // routine's body is thrown on here. Resuming a routine from inside itself raises std::logic_error.
    bool MoveNext();

    // Takes what the last step yielded: a future, or nullptr for "suspend until stopped".
    FuturePtr TakeYielded() { return _handle ? std::move(_handle.promise().yielded) : nullptr; }

private:
    using Handle = std::coroutine_handle<promise_type>;
    explicit Routine(Handle handle) : _handle(handle) {}

    void Destroy() {
        if (_handle) {
            std::exchange(_handle, {}).destroy();
        }
    }

    Handle _handle;
};

} // namespace twinspot
