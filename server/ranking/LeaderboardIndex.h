#pragma once

#include "ranking/RankBoard.h"
#include "storage/SqlConnection.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace twinspot::server {

// The process's rank boards, one per statistic version, built from storage on first use and brought up to date
// before every read by replaying the value changes committed since (a keyset query on the change sequence).
// Every process on one database therefore answers from the same committed state; losing the index costs only a
// rebuild.
class LeaderboardIndex {
public:
    // Answers the number of the last rename as the catch-up's statement read it; none when a catch-up of another
    // request served this one.
    std::optional<std::int64_t> Read(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                                     const std::function<void(const RankBoard&)>& reader);

private:
    struct Board {
        std::mutex CatchUp;
        std::shared_mutex Data;
        RankBoard Ranks;
        std::int64_t LastSeq = 0;
        std::atomic<std::uint64_t> Started{0};
        std::atomic<std::uint64_t> Finished{0};
    };

    Board& Find(std::int64_t statisticId, std::int64_t version);
    static std::optional<std::int64_t> CatchUp(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                                               Board& board);

    std::mutex _mutex;
    std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<Board>> _boards;
};

} // namespace twinspot::server
