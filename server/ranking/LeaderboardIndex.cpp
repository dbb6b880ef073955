/*
 * Keeps rank boards in memory and refreshes one from storage before each read. Read finds or
 * creates the board, lets CatchUp replay newer changes, then runs the reader under a shared lock.
 * The callback should therefore be brief, as it holds off writers.
 */
#include "ranking/LeaderboardIndex.h"

#include "storage/Storage.h"

#include <algorithm>
#include <vector>

namespace twinspot::server {

LeaderboardIndex::Board& LeaderboardIndex::Find(std::int64_t statisticId, std::int64_t version) {
    const std::lock_guard lock(_mutex);
    auto& slot = _boards[{statisticId, version}];
    if (!slot) {
        slot = std::make_unique<Board>();
    }
    return *slot;
}

std::optional<std::int64_t> LeaderboardIndex::CatchUp(ISqlConnection& db, std::int64_t statisticId,
                                                      std::int64_t version, Board& board) {
    // Must be read before waiting for the lock. If it is 4, a running catch-up 4 may have queried
    // too early and does not count; only a finished 5 or later lets this request skip its own
    // query.
    const auto arrival = board.Started.load();
    const std::lock_guard lock(board.CatchUp);
    if (board.Finished.load() > arrival) {
        // A catch-up that began after this request arrived has completed: it saw every commit this one could.
        return std::nullopt;
    }
    const auto generation = board.Started.fetch_add(1) + 1;
    std::vector<RankChange> changes;
    const auto lastRename = Storage::ChangesSince(db, statisticId, version, board.LastSeq,
                                                  [&changes](const RankChange& change) { changes.push_back(change); });
    if (!changes.empty()) {
        // Taken only after the query, so readers are not held up by the database.
        const std::unique_lock write(board.Data);
        for (const auto& change : changes) {
            board.Ranks.Apply(change);
            board.LastSeq = std::max(board.LastSeq, change.Seq);
        }
    }
    board.Finished.store(generation);
    return lastRename;
}

std::optional<std::int64_t> LeaderboardIndex::Read(ISqlConnection& db, std::int64_t statisticId,
                                                   std::int64_t version,
                                                   const std::function<void(const RankBoard&)>& reader) {
    auto& board = Find(statisticId, version);
    const auto lastRename = CatchUp(db, statisticId, version, board);
    const std::shared_lock read(board.Data);
    reader(board.Ranks);
    return lastRename;
}

} // namespace twinspot::server
