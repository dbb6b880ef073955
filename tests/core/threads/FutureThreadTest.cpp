/*
 * Races registration, removal, running and ending of futures between threads, and checks that each
 * ending and each listener call happens as often as it should. A latch in every round releases the
 * participants together so that their calls overlap as much as possible. Results are read only
 * after the other threads have been joined. The counters are atomic because a listener may run on
 * the thread that ends the future or on the one that registers it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "core/futures/FutureTask.h"
#include "core/futures/ThreadSafeFuture.h"

namespace twinspot {
namespace {

// One round may miss the interesting overlap, so each race is repeated with fresh objects.
constexpr int ROUNDS = 100;
constexpr int THREADS = 4;
constexpr int LISTENERS_PER_THREAD = 16;

// Ended by hand from any thread.
class ManualFuture final : public ThreadSafeFuture {
protected:
    // Does nothing, so running the future leaves it open until Complete or Cancel is called.
    void OnRun() override {}
    void OnComplete() override {}
};

// Listeners that count their calls, one counter per listener. They are made before the threads start:
// making a delegate touches a counter that is not meant to be shared between threads.
struct CountingListeners {
    // The counters get their final number up front, because every listener keeps a reference to
    // its own one and a later reallocation would break it.
    explicit CountingListeners(int count) : calls(static_cast<std::size_t>(count)) {
        for (auto& c : calls) {
            listeners.emplace_back([&c](IFuture&) { c.fetch_add(1); });
        }
    }
    bool EachCalledOnce() const {
        for (const auto& c : calls) {
            // A count of 0 means a lost listener and 2 a doubled call; both fail.
            if (c.load() != 1) {
                return false;
            }
        }
        return true;
    }
    std::vector<std::atomic<int>> calls;
    std::vector<IFuture::Listener> listeners;
};

enum class Registration {
    Completed,
    Finalized,
    Started
};

class FutureThreads : public ::testing::TestWithParam<Registration> {};

TEST_P(FutureThreads, ListenersRegisteredWhileAnotherThreadEndsTheFutureAreEachCalledOnce) {
    for (int round = 0; round < ROUNDS; ++round) {
        auto future = std::make_shared<FutureTask<>>();
        CountingListeners counting(THREADS * LISTENERS_PER_THREAD);
        // Counts the registering threads and the runner. The main thread does not wait on it, and
        // a count higher than the number of arrivals would block them all forever.
        std::latch start(THREADS + 1);
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int i = 0; i < LISTENERS_PER_THREAD; ++i) {
                    // Each thread has its own block of 16 slots, so thread 2 at i = 3 takes slot
                    // 35 and no two threads move from the same listener.
                    auto& listener = counting.listeners[static_cast<std::size_t>(t * LISTENERS_PER_THREAD + i)];
                    switch (GetParam()) {
                    case Registration::Completed:
                        future->AddListener(std::move(listener));
                        break;
                    case Registration::Finalized:
                        future->AddListenerOnFinalize(std::move(listener));
                        break;
                    case Registration::Started:
                        future->AddListenerOnRun(std::move(listener));
                        break;
                    }
                }
            });
        }
        std::thread runner([&] {
            start.arrive_and_wait();
            future->Run();
        });
        for (auto& thread : threads) {
            thread.join();
        }
        runner.join();
        ASSERT_TRUE(future->IsDone());
        // Covers both sides of the race: listeners stored before the event and those added after
        // it has already happened.
        ASSERT_TRUE(counting.EachCalledOnce()) << "round " << round;
    }
}

// Repeats the race for each of the three kinds of listener.
INSTANTIATE_TEST_SUITE_P(Lists, FutureThreads,
                         ::testing::Values(Registration::Completed, Registration::Finalized, Registration::Started));

TEST(FutureThreadsRace, CompleteAndCancelFromTwoThreadsEndTheFutureOnce) {
    for (int round = 0; round < ROUNDS; ++round) {
        auto future = std::make_shared<ManualFuture>();
        std::atomic<int> ended{0};
        std::atomic<int> finalized{0};
        future->AddListener([&](IFuture&) { ended.fetch_add(1); });
        future->AddListenerOnFinalize([&](IFuture&) { finalized.fetch_add(1); });
        // Three arrivals: the runner, the canceller and the main thread.
        std::latch start(3);
        std::thread runner([&] {
            start.arrive_and_wait();
            // The cancellation may come before, between or after these two calls; whichever ending
            // arrives second must change nothing.
            future->Run();
            future->Complete();
        });
        std::thread canceller([&] {
            start.arrive_and_wait();
            future->Cancel();
        });
        start.arrive_and_wait();
        runner.join();
        canceller.join();
        ASSERT_EQ(ended.load(), 1);
        ASSERT_EQ(finalized.load(), 1);
        ASSERT_NE(future->IsDone(), future->IsCancelled()) << "exactly one ending";
    }
}

TEST(FutureThreadsRace, ResultOfATaskRunOnAWorkerIsSeenByListenersAnywhere) {
    for (int round = 0; round < ROUNDS; ++round) {
        auto task = std::make_shared<FutureTask<int>>([round] { return round * 3; });
        // Results here are zero or more, so -1 left at the end means the listener was never
        // called.
        std::atomic<int> seen{-1};
        IFuture::Listener listener = [&](IFuture& f) { seen.store(f.Cast<FutureTask<int>>().Result()); };
        std::latch start(2);
        std::thread worker([&] {
            start.arrive_and_wait();
            task->Run();
        });
        start.arrive_and_wait();
        // Depending on timing, the listener is called by the worker as the task ends or by this
        // thread because it has already ended. In both cases it must see the stored result.
        task->AddListener(std::move(listener));
        worker.join();
        ASSERT_EQ(seen.load(), round * 3);
    }
}

TEST(FutureThreadsRace, RemovalsRacingTheEndCallEachListenerAtMostOnce) {
    for (int round = 0; round < ROUNDS; ++round) {
        auto future = std::make_shared<ManualFuture>();
        CountingListeners counting(LISTENERS_PER_THREAD);
        // A listener is removed by comparing delegates, and copies of one delegate compare equal.
        // They are made before the second thread starts.
        const std::vector<IFuture::Listener> copies = counting.listeners;
        for (const auto& listener : counting.listeners) {
            future->AddListener(listener);
        }
        std::latch start(2);
        std::thread remover([&] {
            start.arrive_and_wait();
            for (const auto& listener : copies) {
                future->RemoveListener(listener);
            }
        });
        start.arrive_and_wait();
        future->Complete();
        remover.join();
        for (const auto& c : counting.calls) {
            // 0 when the removal came first, 1 when the completion did.
            ASSERT_LE(c.load(), 1);
        }
    }
}

TEST(FutureThreadsRace, ListenersMayReenterTheFutureFromAnyThread) {
    for (int round = 0; round < ROUNDS; ++round) {
        auto future = std::make_shared<ManualFuture>();
        std::atomic<int> nested{0};
        IFuture::Listener inner = [&](IFuture&) { nested.fetch_add(1); };
        IFuture::Listener outer = [&, inner](IFuture& f) {
            f.AddListener(inner); // called at once: the future has ended and no lock is held
            // Comes after the completion, so it must leave the future done, as the last check of
            // the round confirms.
            f.Cancel();
        };
        future->AddListener(outer);
        std::latch start(2);
        std::thread completer([&] {
            start.arrive_and_wait();
            future->Complete();
        });
        start.arrive_and_wait();
        // May reach the future before or after its completion; neither order may call the nested
        // listener twice.
        future->Run();
        completer.join();
        ASSERT_EQ(nested.load(), 1);
        ASSERT_TRUE(future->IsDone());
    }
}

} // namespace
} // namespace twinspot
