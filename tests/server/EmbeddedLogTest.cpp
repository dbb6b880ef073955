// The embedded backend's SQLite log on a first start and after it.
#include "ServiceFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace twinspot::server::test {
namespace {

// A first start seeds 300 rivals in one transaction and cuts its log back: a disk with little room left
// is not filled by the log of a small database. Later writes (the rivals' values) leave a log that the
// checkpoints cut back to at most 1 MB.
TEST(EmbeddedLog, AFirstStartLeavesNoLargeLog) {
    constexpr std::uintmax_t LIMIT = 1024 * 1024;
    auto settings = InProcessService::Defaults();
    settings.RivalCount = 300;
    InProcessService backend(settings);
    const auto log = backend.Folder / "backend.db-wal";
    const auto size = [&] { return std::filesystem::exists(log) ? std::filesystem::file_size(log) : 0u; };
    EXPECT_EQ(size(), 0u) << "the seeding's log is copied back and emptied at once";
    const std::string ticket = backend.Login("embedded-player").first;
    for (int i = 0; i < 20; ++i) {
        backend.Clock.Advance(3600 * 1000);
        backend.Data("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}}, ticket);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (size() > LIMIT && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_LE(size(), LIMIT) << "the checkpoints cut the log back";
}

} // namespace
} // namespace twinspot::server::test
