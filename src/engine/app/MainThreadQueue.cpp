#include "engine/app/MainThreadQueue.h"

namespace twinspot {

void MainThreadQueue::Post(Work work) {
    const std::lock_guard lock(_mutex);
    _posted.push_back(std::move(work));
    _hasWork.store(true, std::memory_order_release);
    if (_wake) {
        _wake();
    }
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake) {
    const std::lock_guard lock(_mutex);
    _wake = std::move(wake);
}

std::size_t MainThreadQueue::Drain() {
    if (!_hasWork.load(std::memory_order_acquire)) {
        return 0;
    }
    {
        const std::lock_guard lock(_mutex);
        _running.swap(_posted);
        _hasWork.store(false, std::memory_order_relaxed);
    }
    // The two vectors trade places every frame and keep their capacity. Whatever happens in the work,
    // the batch is gone afterwards and never runs twice.
    struct ClearOnExit {
        std::vector<Work>& batch;
        ~ClearOnExit() { batch.clear(); }
    } clear{_running};
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Moved out first so that the work may post again or drop its captures while running.
        Work work = std::move(_running[i]);
        work();
    }
    return count;
}

} // namespace twinspot
