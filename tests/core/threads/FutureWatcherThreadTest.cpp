/*
 * Races a watcher's set of futures against the worker threads that end them. A completed future
 * leaves the set on whichever thread completed it, while a cancelled one stays. The tests overlap
 * those removals with additions, with a mass cancellation and with the destruction of the watcher,
 * and check the outcome after joining the workers.
 */
#include "core/flow/FutureWatcher.h"
#include "core/futures/FutureTask.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace twinspot {
namespace {

constexpr int THREADS = 4;
constexpr int PER_THREAD = 300;

using Task = FutureTask<>;

TEST(FutureWatcherThreads, FuturesEndingOnWorkersLeaveTheSetWhileOthersAreAdded) {
    FutureWatcher watcher;
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&watcher] {
            for (int i = 0; i < PER_THREAD; ++i) {
                auto task = std::make_shared<Task>();
                watcher.AddFuture(task);
                task->Run(); // completes on this thread, racing the other threads' additions
            }
        });
    }
    // The owner reads the set meanwhile.
    for (int i = 0; i < 200; ++i) {
        // Only the upper bound, 4 * 300 = 1200, can be checked while the workers are still adding
        // and removing.
        EXPECT_LE(watcher.FuturesCount(), static_cast<std::size_t>(THREADS * PER_THREAD));
        (void)watcher.Futures();
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(watcher.FuturesCount(), 0u);
}

TEST(FutureWatcherThreads, CancelFuturesRacesCompletionAndEveryFutureEndsOnce) {
    FutureWatcher watcher;
    std::vector<std::shared_ptr<Task>> tasks;
    std::atomic<int> endings{0};
    for (int i = 0; i < THREADS * PER_THREAD; ++i) {
        auto task = std::make_shared<Task>();
        task->AddListener([&endings](IFuture&) { endings.fetch_add(1); });
        watcher.AddFuture(task);
        tasks.push_back(task);
    }
    // Holds the workers back until all of them exist, so that their completions overlap the
    // cancellation below.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            // Worker t takes every fourth task, so worker 1 gets 1, 5, 9 and so on, and no task is
            // completed by two workers.
            for (int i = t; i < THREADS * PER_THREAD; i += THREADS) {
                tasks[static_cast<std::size_t>(i)]->Complete();
            }
        });
    }
    go.store(true);
    // Each future is ended by this call or by its worker, whichever gets there first; the other
    // attempt must not count as a second ending.
    watcher.CancelFutures();
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(endings.load(), THREADS * PER_THREAD) << "every future ended exactly once";
    // Read after the joins, when the set no longer changes.
    const auto remaining = watcher.Futures();
    for (const auto& task : tasks) {
        EXPECT_NE(task->IsDone(), task->IsCancelled());
        if (task->IsCancelled()) {
            EXPECT_NE(std::find(remaining.begin(), remaining.end(), task), remaining.end())
                << "cancelled futures stay in the set";
        }
    }
}

TEST(FutureWatcherThreads, WatcherDestroyedWhileWorkersCompleteItsFutures) {
    std::vector<std::shared_ptr<Task>> tasks;
    for (int i = 0; i < THREADS * PER_THREAD; ++i) {
        tasks.push_back(std::make_shared<Task>());
    }
    auto watcher = std::make_unique<FutureWatcher>();
    for (const auto& task : tasks) {
        watcher->AddFuture(task);
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t; i < THREADS * PER_THREAD; i += THREADS) {
                tasks[static_cast<std::size_t>(i)]->Run();
            }
        });
    }
    // Deliberately not synchronised with the workers. The tasks vector keeps the futures alive, so
    // they go on completing after their watcher is gone and must not reach back into it.
    watcher.reset();
    for (auto& worker : workers) {
        worker.join();
    }
    for (const auto& task : tasks) {
        EXPECT_TRUE(task->IsDone());
    }
}

} // namespace
} // namespace twinspot
