#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace twinspot {

class DecodeJob;

// The decoding threads. Jobs run in submission order, each on one of the threads; when a worker has run
// a job it calls the job's completion on that worker (which normally posts to the main-thread queue).
// Destruction stops the threads after the jobs they are running; queued jobs are dropped.
class AssetWorkers {
public:
    using Completion = std::function<void()>;

    explicit AssetWorkers(std::size_t threadCount);
    ~AssetWorkers();
    AssetWorkers(const AssetWorkers&) = delete;
    AssetWorkers& operator=(const AssetWorkers&) = delete;

    void Submit(std::shared_ptr<DecodeJob> job, Completion completion);
    // Blocks until every submitted job has run and called its completion. Headless runs use it so that
    // a load finishes within a known number of frames, whatever the machine's speed.
    void WaitIdle();

private:
    void Work();

    struct Queued {
        std::shared_ptr<DecodeJob> job;
        Completion completion;
    };

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Queued> _queue;
    std::size_t _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace twinspot
