/*
 * Resolves a ticket hash to its player from memory first and from the database on a miss, taking
 * the lock only around the map so that a slow query does not hold up other callers.
 */
#include "service/SessionCache.h"

#include "storage/Storage.h"

namespace twinspot::server {

std::optional<std::int64_t> SessionCache::Find(ISqlConnection& db, const std::string& ticketHash, std::int64_t now) {
    {
        const std::lock_guard lock(_mutex);
        const auto found = _entries.find(ticketHash);
        if (found != _entries.end()) {
            if (found->second.Expires > now) {
                return found->second.PlayerId;
            }
            _entries.erase(found);
            return std::nullopt;
        }
    }
    const auto session = Storage::FindSession(db, ticketHash, now);
    if (!session) {
        return std::nullopt;
    }
    const std::lock_guard lock(_mutex);
    if (_entries.size() >= MAX_ENTRIES) {
        _entries.clear();
    }
    // Two callers may miss on the same hash at once; the later assignment simply overwrites the
    // earlier entry.
    _entries[ticketHash] = {session->first, session->second};
    return session->first;
}

} // namespace twinspot::server
