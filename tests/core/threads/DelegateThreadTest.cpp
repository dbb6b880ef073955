/*
 * Checks that delegates built on four threads at once keep separate identities.
 */
#include "core/events/Delegate.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace twinspot {
namespace {

TEST(DelegateThreads, DelegatesMadeOnSeveralThreadsStayDistinct) {
    constexpr int PER_THREAD = 500;
    // All four slots exist before the threads start, and each thread grows only its own inner
    // vector, so no lock is needed; the comparisons wait for the joins.
    std::vector<std::vector<Delegate<int()>>> made(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < made.size(); ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                made[t].emplace_back([i] { return i; });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Lambdas equal only their own copies, whichever thread made them.
    EXPECT_FALSE(made[0][0] == made[1][0]);
    EXPECT_TRUE(made[2][7] == Delegate<int()>(made[2][7]));
    EXPECT_EQ(made[3][PER_THREAD - 1](), PER_THREAD - 1);
}

} // namespace
} // namespace twinspot
