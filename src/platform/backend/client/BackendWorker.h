#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace twinspot {

// One background thread that runs blocking jobs (HTTP requests, embedded-backend calls) in the order
// they were queued. Destruction finishes the running job, drops the queued ones and joins the thread.
class BackendWorker {
public:
    using Job = std::function<void()>;

    BackendWorker();
    ~BackendWorker();
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    void Enqueue(Job job);
    // Returns once every job queued so far has run.
    void WaitIdle();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _running = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace twinspot
