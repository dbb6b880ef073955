#pragma once

#include "storage/SqlConnection.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace twinspot::server {

// Sessions never change once created, so the player and expiry of a ticket hash are kept after the first lookup
// and checked against the clock; a ticket the database does not know is looked up every time. Safe to lose, the
// same in every process. Emptied when it grows past its bound.
class SessionCache {
public:
    static constexpr std::size_t MAX_ENTRIES = 200'000;

    std::optional<std::int64_t> Find(ISqlConnection& db, const std::string& ticketHash, std::int64_t now);

private:
    struct Entry {
        std::int64_t PlayerId;
        std::int64_t Expires;
    };

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace twinspot::server
