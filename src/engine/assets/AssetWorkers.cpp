#include "engine/assets/AssetWorkers.h"

#include <SDL.h>

#include "engine/assets/DecodeJob.h"

namespace twinspot {

AssetWorkers::AssetWorkers(std::size_t threadCount) {
    _threads.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        _threads.emplace_back([this] {
            Work();
            // SDL keeps per-thread state (its error text) for threads it did not start; free it here.
            SDL_TLSCleanup();
        });
    }
}

AssetWorkers::~AssetWorkers() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (auto& thread : _threads) {
        thread.join();
    }
}

void AssetWorkers::Submit(std::shared_ptr<DecodeJob> job, Completion completion) {
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(Queued{std::move(job), std::move(completion)});
    }
    _wake.notify_one();
}

void AssetWorkers::Work() {
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            next = std::move(_queue.front());
            _queue.pop_front();
            ++_running;
        }
        // A job the main thread already ran (a synchronous load) or cancelled is not reported again.
        if (next.job->TryRun()) {
            next.completion();
        }
        {
            const std::lock_guard lock(_mutex);
            --_running;
        }
        _idle.notify_all();
    }
}

void AssetWorkers::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _stopping || (_queue.empty() && _running == 0); });
}

} // namespace twinspot
