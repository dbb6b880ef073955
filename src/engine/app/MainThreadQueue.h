#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace twinspot {

// Work handed from worker threads (image decoding, HTTP) to the main thread. Any thread may Post; the
// frame loop calls Drain once per frame on the main thread, which runs what was posted before the call,
// in posting order. Work posted while draining runs at the next Drain. Draining an empty queue
// allocates nothing. Drain is not re-entrant: work must not call it.
class MainThreadQueue {
public:
    using Work = std::function<void()>;

    MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

    void Post(Work work);
    // Called by Post, on the posting thread, after the work is queued: a frame loop asleep waiting for
    // events wakes up to drain it. Must be safe to call from any thread.
    void SetWakeHandler(std::function<void()> wake);
    // Returns how many items ran.
    std::size_t Drain();

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    std::thread::id MainThreadId() const { return _mainThread; }

private:
    std::thread::id _mainThread;
    std::mutex _mutex;
    std::vector<Work> _posted;
    std::vector<Work> _running;
    std::function<void()> _wake;
    // Lets an idle frame skip the lock; work posted just as it is read waits for the next frame.
    std::atomic<bool> _hasWork{false};
};

} // namespace twinspot
