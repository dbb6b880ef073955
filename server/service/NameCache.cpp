/*
 * Answers display names from a map shared between threads and backed by storage. A read first
 * passes through CatchUp, which loads or refreshes the map under its own mutex, then looks the ids
 * up under a shared lock and queries storage for those not held. The catch-up mutex is taken
 * before the data lock, and storage queries run outside the data lock.
 */
#include "service/NameCache.h"

namespace twinspot::server {

// An equal number overwrites, so applying a rename twice is harmless; a lower one loses to the
// entry held, as when a slow read ends after a newer rename was stored.
void NameCache::Store(const NameRecord& record) {
    auto [found, inserted] = _entries.try_emplace(record.PlayerId, Entry{record.DisplayName, record.Seq});
    if (!inserted && record.Seq >= found->second.Seq) {
        found->second = {record.DisplayName, record.Seq};
    }
}

void NameCache::CatchUp(ISqlConnection& db, std::optional<std::int64_t> lastRename) {
    // Read before waiting for the mutex: a read arriving at 5 may skip its query once generation 6
    // has finished, but not after 5, which may have queried too early.
    const auto arrival = _started.load();
    const std::lock_guard lock(_catchUp);
    if (_finished.load() > arrival) {
        // A catch-up that began after this read arrived has completed: it saw every rename this one could.
        return;
    }
    if (_loaded && lastRename && *lastRename <= _lastSeq) {
        // The counter was read after this request arrived: every rename it could see is applied.
        return;
    }
    const auto generation = _started.fetch_add(1) + 1;
    std::vector<NameRecord> records;
    if (!_loaded) {
        // The counter first: renames committed during the load are applied again by the next catch-up.
        const auto seq = Storage::LastRenameSeq(db);
        Storage::AllDisplayNames(db, [&records](const NameRecord& record) { records.push_back(record); });
        _lastSeq = seq;
        _loaded = true;
    } else {
        Storage::RenamesSince(db, _lastSeq, [&records](const NameRecord& record) { records.push_back(record); });
        if (!records.empty()) {
            // Relies on the records arriving in ascending order of Seq.
            _lastSeq = records.back().Seq;
        }
    }
    if (!records.empty()) {
        const std::unique_lock write(_data);
        if (_entries.size() + records.size() > MAX_ENTRIES) {
            // _loaded stays true, so dropped players return through the by-id query in Names.
            _entries.clear();
        }
        for (const auto& record : records) {
            Store(record);
        }
    }
    // Published last: a waiting read that sees this number uses the entries without a query of its
    // own.
    _finished.store(generation);
}

std::vector<std::optional<std::string>> NameCache::Names(ISqlConnection& db, const std::vector<std::int64_t>& ids,
                                                         std::optional<std::int64_t> lastRename) {
    CatchUp(db, lastRename);
    std::vector<std::optional<std::string>> names(ids.size());
    std::vector<std::int64_t> missing;
    {
        const std::shared_lock read(_data);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto found = _entries.find(ids[i]);
            if (found == _entries.end()) {
                missing.push_back(ids[i]);
            } else {
                names[i] = found->second.Name;
            }
        }
    }
    if (missing.empty()) {
        return names;
    }
    const auto records = Storage::DisplayNamesByIds(db, missing);
    const std::unique_lock write(_data);
    if (_entries.size() + records.size() > MAX_ENTRIES) {
        _entries.clear();
    }
    for (const auto& record : records) {
        Store(record);
    }
    // Names found in the first pass survive even if the map was cleared above.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const auto found = _entries.find(ids[i]); found != _entries.end()) {
            names[i] = found->second.Name;
        }
    }
    return names;
}

} // namespace twinspot::server
