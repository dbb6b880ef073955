/*
 * Lets four threads write warnings and switch diagnostics at once, then checks that a counting
 * sink received all 4 * 200 lines.
 */
#include "core/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace twinspot {
namespace {

TEST(LogThreads, ConcurrentWritersAndDiagnosticSwitches) {
    std::atomic<int> lines{0};
    auto previous = Log::SetSink([&](LogLevel, std::string_view) { lines.fetch_add(1); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Log::Warning("Worker", "line");
                Log::SetDiagnosticsEnabled("Worker" + std::to_string(t), i % 2 == 0);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Restored only after the joins; the replaced sink refers to the local counter and must not
    // outlive it.
    Log::SetSink(std::move(previous));
    EXPECT_EQ(lines.load(), 800);
}

} // namespace
} // namespace twinspot
