// One group-commit batch of statistic writes: every write gets the outcome it would have had alone, in order.
#include "storage/Schema.h"
#include "storage/SqliteConnection.h"
#include "storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unistd.h>

namespace twinspot::server::test {
namespace {

TEST(StatisticBatch, EachWriteHasItsOwnOutcomeInOrder) {
    const auto folder = std::filesystem::temp_directory_path() / ("twinspot-batch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        SqliteConnection db((folder / "backend.db").string());
        Schema::Migrate(db);
        for (const std::int64_t id : {1, 2, 3}) {
            db.Execute("INSERT INTO players (id, created) VALUES (?, 0)", {id});
        }
        const auto statistic = Storage::EnsureStatistic(db, "Tournament", "Never", 0, std::nullopt).Id;
        constexpr std::int64_t LIMIT = 100;
        const auto write = [&](std::int64_t player, std::int64_t delta, const std::string& match = "",
                               std::int64_t version = 0, std::int64_t hour = 7) {
            return StatisticWrite{statistic, version, player, delta, hour, LIMIT, match, 1000};
        };
        ASSERT_EQ(Storage::AddToStatistics(db, {write(3, 1)})[0], StatisticWriteOutcome::Applied);
        db.Execute("UPDATE statistic_values SET value = ? WHERE player_id = 3",
                   {std::int64_t{std::numeric_limits<std::int32_t>::max() - 1}});
        using O = StatisticWriteOutcome;
        const struct {
            StatisticWrite Write;
            O Outcome;
        } batch[] = {
            {write(1, 40, "m1"), O::Applied},
            {write(1, 40, "m1"), O::AlreadyCounted}, // the same match again, within the batch
            {write(1, 50, "m2"), O::Applied},
            {write(1, 20, "m3"), O::HourlyLimit}, // 90 charged this hour; 20 more would pass 100
            {write(1, 20, "m3", 0, 8), O::Applied}, // the next hour has its own allowance
            {write(1, 0), O::Applied},
            {write(2, 101), O::HourlyLimit},
            {write(2, 0), O::Applied}, // a zero write still puts the player on the board
            {write(3, 1), O::Applied},
            {write(3, 1), O::Overflow},
            {write(2, 5, "", 1), O::Applied}, // another version in the same batch
        };
        std::vector<StatisticWrite> writes;
        for (const auto& entry : batch) {
            writes.push_back(entry.Write);
        }
        const auto outcomes = Storage::AddToStatistics(db, writes);
        ASSERT_EQ(outcomes.size(), writes.size());
        for (std::size_t i = 0; i < writes.size(); ++i) {
            EXPECT_EQ(outcomes[i], batch[i].Outcome) << "write " << i;
        }
        EXPECT_EQ(Storage::Value(db, statistic, 0, 1), 110);
        EXPECT_EQ(Storage::Value(db, statistic, 0, 2), 0);
        EXPECT_EQ(Storage::Value(db, statistic, 0, 3), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(Storage::Value(db, statistic, 1, 2), 5);
        // The rank replay sees each player once, at the sequence of its last change, numbered in write order.
        std::map<std::int64_t, std::int64_t> seqs;
        Storage::ChangesSince(db, statistic, 0, 1, [&seqs](const RankChange& change) { seqs[change.PlayerId] = change.Seq; });
        EXPECT_EQ(seqs.size(), 3u);
        EXPECT_LT(seqs[1], seqs[2]);
        EXPECT_LT(seqs[2], seqs[3]);
        // A later batch still sees what this one charged and counted.
        const auto again = Storage::AddToStatistics(db, {write(1, 11), write(1, 5, "m2")});
        EXPECT_EQ(again[0], O::HourlyLimit);
        EXPECT_EQ(again[1], O::AlreadyCounted);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace twinspot::server::test
