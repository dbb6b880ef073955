/*
 * Checks that work posted from any thread waits in the queue until Drain runs it on the main
 * thread, here the one that created the queue. Drain returns how many items it ran, which lets the
 * tests pin down where one batch ends and the next begins. The wake handler is separate from
 * draining and is called for each post.
 */
#include "engine/app/MainThreadQueue.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace twinspot {
namespace {

TEST(MainThreadQueue, WorkPostedFromWorkersRunsOnTheMainThreadInPostingOrder) {
    MainThreadQueue queue;
    // These vectors need no lock: the posted items touch them during Drain, after the worker has
    // been joined.
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        EXPECT_FALSE(queue.IsMainThread());
        for (int i = 0; i < 100; ++i) {
            queue.Post([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame drains the queue";
    EXPECT_EQ(queue.Drain(), 100u);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(threads[static_cast<std::size_t>(i)], queue.MainThreadId());
    }
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    MainThreadQueue queue;
    int second = 0;
    // The inner item joins the next batch, so the first Drain returns 1. Otherwise work that posts
    // itself again could keep a frame from ending.
    queue.Post([&] { queue.Post([&] { ++second; }); });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, AThrowingItemEndsItsBatchAndLeavesTheQueueUsable) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([] { throw 1; });
    queue.Post([&] { ++runs; });
    // The exception passes through Drain to its caller, and the second item of that batch is
    // dropped rather than kept for later.
    EXPECT_THROW(queue.Drain(), int);
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(runs, 0);
}

// A loop asleep waiting for events learns of every post, from whichever thread it comes.
TEST(MainThreadQueue, EveryPostWakesTheLoop) {
    MainThreadQueue queue;
    // Atomic because four threads post at once; 4 times 25 posts must give 100 wakes.
    std::atomic<int> wakes{0};
    queue.SetWakeHandler([&] { ++wakes; });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                queue.Post([] {});
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(wakes.load(), 100);
    EXPECT_EQ(queue.Drain(), 100u);
    queue.SetWakeHandler(nullptr);
    queue.Post([] {});
    EXPECT_EQ(wakes.load(), 100) << "a cleared handler is not called";
}

} // namespace
} // namespace twinspot
