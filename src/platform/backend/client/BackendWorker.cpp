/*
 * Runs queued jobs one by one on a single thread, with one mutex guarding the queue and both
 * flags. _wake signals new work or stopping, _idle signals that a job has ended.
 */
#include "platform/backend/client/BackendWorker.h"

namespace twinspot {

BackendWorker::BackendWorker() : _thread([this] { Run(); }) {}

BackendWorker::~BackendWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _idle.notify_all();
    _thread.join();
}

void BackendWorker::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void BackendWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock as the pop, so WaitIdle never sees an empty queue with the
            // taken job still unmarked.
            _running = true;
        }
        // Runs unlocked, so other threads can queue more meanwhile.
        job();
        {
            const std::lock_guard lock(_mutex);
            _running = false;
        }
        _idle.notify_all();
    }
}

void BackendWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _stopping || (_jobs.empty() && !_running); });
}

} // namespace twinspot
