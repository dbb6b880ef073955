#pragma once

#include "storage/Storage.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace twinspot::server {

// Display names by player id for leaderboards and friend lists, held in the process: every named player is loaded on
// first use, and before each read the renames numbered after the last one seen are applied (a keyset query on the
// rename sequence), so every process on one database answers the same names. Safe to lose: a player not held is
// read from storage; an entry never goes back to an older rename.
class NameCache {
public:
    static constexpr std::size_t MAX_ENTRIES = 4'000'000;

    // The names of `ids`, in their order (none for a player without a name or without an account). `lastRename`,
    // when the caller has just read the rename counter (Storage::ChangesSince), spares the catch-up's query while
    // nobody was renamed since the last one applied.
    std::vector<std::optional<std::string>> Names(ISqlConnection& db, const std::vector<std::int64_t>& ids,
                                                  std::optional<std::int64_t> lastRename = std::nullopt);

private:
    struct Entry {
        std::optional<std::string> Name;
        std::int64_t Seq = 0;
    };

    void CatchUp(ISqlConnection& db, std::optional<std::int64_t> lastRename);
    // Under the data lock.
    void Store(const NameRecord& record);

    std::mutex _catchUp;
    std::atomic<std::uint64_t> _started{0};
    std::atomic<std::uint64_t> _finished{0};
    bool _loaded = false;
    std::int64_t _lastSeq = 0;
    std::shared_mutex _data;
    std::unordered_map<std::int64_t, Entry> _entries;
};

} // namespace twinspot::server
