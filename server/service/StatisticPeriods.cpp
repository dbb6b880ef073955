/*
 * Keeps one statistic's current period record in memory and moves it on in the database once that
 * period has ended. Construction settles the stored row and its reset rule, and Current then
 * answers from the cache until the end time is reached. The mutex guards both the cached record
 * and the map of known version ends.
 */
#include "service/StatisticPeriods.h"

namespace twinspot::server {

StatisticPeriods::StatisticPeriods(ISqlConnection& db, std::string name, const ResetRule& rule, std::int64_t now)
    : _name(std::move(name)), _rule(rule) {
    _cached = Storage::EnsureStatistic(db, _name, rule.Text(), now, rule.NextReset(now));
    if (_cached.ResetRule != rule.Text()) {
        // A changed schedule applies from now on: the running version ends at the new rule's next reset.
        Storage::ChangeResetRule(db, _cached.Id, rule.Text(), rule.NextReset(now));
        // Read again so that the cache holds the end ChangeResetRule stored; if no row comes back,
        // the earlier record stays.
        _cached = Storage::FindStatistic(db, _name).value_or(_cached);
    }
}

// A record without a PeriodEnd is returned as cached, with no database read.
StatisticRecord StatisticPeriods::Current(ISqlConnection& db, std::int64_t now) {
    const std::lock_guard lock(_mutex);
    if (_cached.PeriodEnd && now >= *_cached.PeriodEnd) {
        // Another process may have advanced the row already, so the stored record is checked
        // before a new one is computed.
        _cached = Storage::FindStatistic(db, _name).value_or(_cached);
        if (_cached.PeriodEnd && now >= *_cached.PeriodEnd && _rule.Resets()) {
            const auto length = _rule.LengthMillis();
            // Whole periods missed are counted too: with an end of 1000, a length of 100 and now
            // at 1250, passed is 3, so the version rises by 3 and the new period runs from 1200 to
            // 1300. At exactly 1000, passed is 1.
            const auto passed = (now - *_cached.PeriodEnd) / length + 1;
            StatisticRecord next = _cached;
            next.Version = _cached.Version + passed;
            next.PeriodStart = *_cached.PeriodEnd + (passed - 1) * length;
            next.PeriodEnd = next.PeriodStart + length;
            Storage::AdvanceStatistic(db, _cached.Id, _cached.Version, *_cached.PeriodEnd, next);
            // Reading back makes the cache follow the row that was stored, whichever process wrote
            // it.
            _cached = Storage::FindStatistic(db, _name).value_or(next);
        }
    }
    return _cached;
}

std::optional<std::int64_t> StatisticPeriods::EndOf(ISqlConnection& db, std::int64_t version) {
    std::int64_t id = 0;
    {
        const std::lock_guard lock(_mutex);
        if (const auto found = _ends.find(version); found != _ends.end()) {
            return found->second;
        }
        id = _cached.Id;
    }
    // Queried without the lock, so slow reads don't hold up Current; two callers may both ask, and
    // emplace keeps the first answer. An empty answer isn't kept, so a later call asks again.
    const auto end = Storage::VersionEnd(db, id, version);
    if (end) {
        const std::lock_guard lock(_mutex);
        _ends.emplace(version, *end);
    }
    return end;
}

} // namespace twinspot::server
