/*
 * Reads and writes the server's players, logins, sessions, statistics, friends, settings and
 * events through whichever SQL connection the caller passes in. The methods keep no state of their
 * own; what they share is in the tables, above all two kinds of counter: one for renames and one
 * for each version of a statistic. A writer first locks the counter, then stores the new number
 * with the changed row, so that RenamesSince and ChangesSince can return just what changed after a
 * number the caller already has. Methods that change several rows under a SqlTransaction must
 * reach Commit, and their early returns leave before it.
 */
#include "storage/Storage.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace twinspot::server {

namespace {

// Gives no value both when no row matches and when the first column is NULL, so callers cannot
// tell the two apart. If several rows came back, the last one would win.
std::optional<std::int64_t> SingleInteger(ISqlConnection& db, std::string_view sql, const SqlParams& params) {
    std::optional<std::int64_t> value;
    db.Query(sql, params, [&value](const SqlRow& row) { value = row.OptionalInteger(0); });
    return value;
}

// Names the variant's alternative explicitly, so the value is stored as exactly T with no
// conversion chosen by overload rules. An empty optional becomes SQL NULL.
template <typename T>
SqlValue Nullable(const std::optional<T>& value) {
    if (value) {
        return SqlValue(std::in_place_type<T>, *value);
    }
    return SqlValue(nullptr);
}

// Reads by position, so the column order of SELECT_STATISTIC and the field order of
// StatisticRecord have to change together.
StatisticRecord ReadStatistic(const SqlRow& row) {
    return {row.Integer(0), row.Text(1), row.Text(2), row.Integer(3), row.Integer(4), row.OptionalInteger(5)};
}

constexpr std::string_view SELECT_STATISTIC =
    "SELECT id, name, reset_rule, version, period_start, period_end FROM statistics WHERE name = ?";

// Takes the version's sequence counter (creating it) and locks it until the transaction ends, so that sequence
// numbers become visible to readers in the order they were handed out.
std::int64_t LockSequence(ISqlConnection& db, std::int64_t statisticId, std::int64_t version) {
    db.Execute("INSERT INTO statistic_versions (statistic_id, version, last_seq) VALUES (?, ?, 0) ON CONFLICT DO NOTHING",
               {statisticId, version});
    // Setting last_seq to itself changes nothing but makes the database lock the row, and
    // RETURNING reads the number as it stands under that lock. A plain SELECT could return a
    // number that another writer is about to replace. A counter just created gives 0, so the first
    // number handed out is 1.
    return SingleInteger(db,
                         "UPDATE statistic_versions SET last_seq = last_seq WHERE statistic_id = ? AND version = ? "
                         "RETURNING last_seq",
                         {statisticId, version})
        .value_or(0);
}

// To be called in the same transaction as LockSequence, whose row lock keeps another writer from
// handing out the same numbers in between.
void StoreSequence(ISqlConnection& db, std::int64_t statisticId, std::int64_t version, std::int64_t seq) {
    db.Execute("UPDATE statistic_versions SET last_seq = ? WHERE statistic_id = ? AND version = ?",
               {seq, statisticId, version});
}

} // namespace

std::optional<std::int64_t> Storage::FindLogin(ISqlConnection& db, const std::string& platform,
                                               const std::string& userId) {
    return SingleInteger(db, "SELECT player_id FROM logins WHERE platform = ? AND platform_user_id = ?",
                         {platform, userId});
}

bool Storage::CreatePlayer(ISqlConnection& db, std::int64_t playerId, const std::string& platform,
                           const std::string& userId, std::int64_t now) {
    SqlTransaction transaction(db);
    if (FindLogin(db, platform, userId)) {
        return false;
    }
    // An error from this insert is not caught and reaches the caller; only a clash on the login
    // below is turned into false.
    db.Execute("INSERT INTO players (id, created, last_login) VALUES (?, ?, NULL)", {playerId, now});
    try {
        db.Execute("INSERT INTO logins (platform, platform_user_id, player_id) VALUES (?, ?, ?)",
                   {platform, userId, playerId});
    } catch (const SqlUniqueViolation&) {
        // Another connection can add the same login after the check above. The return comes before
        // Commit, so the player row just inserted is not committed, and no further statement is
        // tried, since PostgreSQL refuses them once one has failed.
        return false;
    }
    transaction.Commit();
    return true;
}

std::optional<PlayerRecord> Storage::FindPlayer(ISqlConnection& db, std::int64_t playerId) {
    std::optional<PlayerRecord> player;
    db.Query("SELECT id, created, display_name, last_login, is_rival FROM players WHERE id = ?", {playerId},
             [&player](const SqlRow& row) {
                 player = PlayerRecord{row.Integer(0), row.Integer(1), row.OptionalText(2), row.OptionalInteger(3),
                                       row.Integer(4) != 0};
             });
    return player;
}

namespace {

// Builds the list for an IN clause: 3 gives "(?, ?, ?)". The caller must append exactly that many
// parameters, in the place where the list stands in the statement.
std::string Placeholders(std::size_t count) {
    std::string list = "(";
    for (std::size_t i = 0; i < count; ++i) {
        list += i == 0 ? "?" : ", ?";
    }
    return list + ")";
}

SqlParams IdParams(const std::vector<std::int64_t>& ids) { return {ids.begin(), ids.end()}; }

} // namespace

namespace {

// Expects the columns id, display_name, name_seq in that order, as the three queries that use it
// select them. A name that was never given a sequence number reads as 0.
NameRecord NameOf(const SqlRow& row) { return {row.Integer(0), row.OptionalText(1), row.OptionalInteger(2).value_or(0)}; }

} // namespace

std::vector<NameRecord> Storage::DisplayNamesByIds(ISqlConnection& db, const std::vector<std::int64_t>& ids) {
    std::vector<NameRecord> names;
    // Returns before any SQL is built, because PostgreSQL does not accept an empty IN list. The
    // other two lookups by ids do the same.
    if (ids.empty()) {
        return names;
    }
    // Answered from the players_display_names index alone. SQLite would pick the primary key's index (one seek
    // there, another in the table per id) unless told.
    const std::string table = db.IsPostgres() ? "players" : "players INDEXED BY players_display_names";
    db.Query("SELECT id, display_name, name_seq FROM " + table + " WHERE id IN " + Placeholders(ids.size()),
             IdParams(ids), [&names](const SqlRow& row) { names.push_back(NameOf(row)); });
    return names;
}

void Storage::AllDisplayNames(ISqlConnection& db, const std::function<void(const NameRecord&)>& onName) {
    db.Query("SELECT id, display_name, name_seq FROM players WHERE display_name IS NOT NULL", {},
             [&onName](const SqlRow& row) { onName(NameOf(row)); });
}

// The bound is exclusive: passing the last number seen returns only later renames. A player
// renamed twice since then appears once, with the latest name, because each rename overwrites
// name_seq. Rows whose name_seq is NULL fail the comparison and are left out.
void Storage::RenamesSince(ISqlConnection& db, std::int64_t afterSeq,
                           const std::function<void(const NameRecord&)>& onName) {
    db.Query("SELECT id, display_name, name_seq FROM players WHERE name_seq > ? ORDER BY name_seq", {afterSeq},
             [&onName](const SqlRow& row) { onName(NameOf(row)); });
}

std::int64_t Storage::LastRenameSeq(ISqlConnection& db) {
    return SingleInteger(db, "SELECT last_seq FROM name_changes WHERE id = 1", {}).value_or(0);
}

// Rows come grouped by player, then by statistic, with the newest version of each first. A player
// without values has no entry, and an id given twice does not repeat its rows, so callers must
// match on the id and not on the position.
std::vector<std::pair<std::int64_t, StatisticEntry>> Storage::StatisticsByIds(ISqlConnection& db,
                                                                              const std::vector<std::int64_t>& ids) {
    std::vector<std::pair<std::int64_t, StatisticEntry>> entries;
    if (ids.empty()) {
        return entries;
    }
    db.Query("SELECT player_id, statistic_id, version, value FROM statistic_values WHERE player_id IN " +
                 Placeholders(ids.size()) + " ORDER BY player_id, statistic_id, version DESC",
             IdParams(ids), [&entries](const SqlRow& row) {
                 entries.push_back({row.Integer(0), {row.Integer(1), row.Integer(2), row.Integer(3)}});
             });
    return entries;
}

std::vector<std::pair<std::int64_t, LinkedAccount>> Storage::LinkedAccountsByIds(ISqlConnection& db,
                                                                                 const std::vector<std::int64_t>& ids) {
    std::vector<std::pair<std::int64_t, LinkedAccount>> accounts;
    if (ids.empty()) {
        return accounts;
    }
    db.Query("SELECT player_id, platform, platform_user_id, full_name FROM logins WHERE player_id IN " +
                 Placeholders(ids.size()) + " ORDER BY player_id, platform",
             IdParams(ids), [&accounts](const SqlRow& row) {
                 accounts.push_back({row.Integer(0), {row.Text(1), row.Text(2), row.OptionalText(3)}});
             });
    return accounts;
}

std::optional<std::int64_t> Storage::FindPlayerByNameKey(ISqlConnection& db, const std::string& nameKey) {
    return SingleInteger(db, "SELECT id FROM players WHERE display_name_key = ?", {nameKey});
}

void Storage::SetLastLogin(ISqlConnection& db, std::int64_t playerId, std::int64_t now) {
    db.Execute("UPDATE players SET last_login = ? WHERE id = ?", {now, playerId});
}

bool Storage::SetDisplayName(ISqlConnection& db, std::int64_t playerId, const std::string& name,
                             const std::string& nameKey) {
    SqlTransaction transaction(db);
    // The counter's row lock orders renames: their numbers become visible in the order they were handed out.
    const auto seq = SingleInteger(db, "UPDATE name_changes SET last_seq = last_seq + 1 WHERE id = 1 RETURNING last_seq",
                                   {});
    try {
        db.Execute("UPDATE players SET display_name = ?, display_name_key = ?, name_seq = ? WHERE id = ?",
                   {name, nameKey, seq.value_or(0), playerId});
    } catch (const SqlUniqueViolation&) {
        // The name key belongs to another player. The raised counter is not committed either, so a
        // refused rename uses up no sequence number.
        return false;
    }
    transaction.Commit();
    return true;
}

std::vector<LinkedAccount> Storage::LinkedAccounts(ISqlConnection& db, std::int64_t playerId) {
    std::vector<LinkedAccount> accounts;
    db.Query("SELECT platform, platform_user_id, full_name FROM logins WHERE player_id = ? ORDER BY platform",
             {playerId}, [&accounts](const SqlRow& row) {
                 accounts.push_back({row.Text(0), row.Text(1), row.OptionalText(2)});
             });
    return accounts;
}

// Gives the player this account and keeps at most one login per player and platform. An account
// held by someone else is refused with false, before anything is changed, unless replace is set,
// in which case the other player loses it. For example, player 7 has account a and links b, held
// by player 9: with replace, the rows for b and a are deleted and b is inserted for 7.
bool Storage::Link(ISqlConnection& db, std::int64_t playerId, const LinkedAccount& account, bool replace) {
    SqlTransaction transaction(db);
    const auto holder = FindLogin(db, account.Platform, account.PlatformUserId);
    if (holder && *holder != playerId) {
        if (!replace) {
            return false;
        }
        db.Execute("DELETE FROM logins WHERE platform = ? AND platform_user_id = ?",
                   {account.Platform, account.PlatformUserId});
    }
    // Also removes this very account if the player already has it, so linking it again does not
    // clash with its own row and refreshes the stored full name.
    db.Execute("DELETE FROM logins WHERE player_id = ? AND platform = ?", {playerId, account.Platform});
    db.Execute("INSERT INTO logins (platform, platform_user_id, player_id, full_name) VALUES (?, ?, ?, ?)",
               {account.Platform, account.PlatformUserId, playerId, Nullable(account.FullName)});
    transaction.Commit();
    return true;
}

bool Storage::Unlink(ISqlConnection& db, std::int64_t playerId, const std::string& platform) {
    return db.Execute("DELETE FROM logins WHERE player_id = ? AND platform = ?", {playerId, platform}) > 0;
}

// Returns true only when this call inserted the row. ON CONFLICT names no column, so a clash on
// any unique column skips the insert, gives a count of 0 and leaves the existing player as it was.
bool Storage::EnsureRival(ISqlConnection& db, std::int64_t playerId, const std::string& name,
                          const std::string& nameKey, std::int64_t now) {
    try {
        return db.Execute("INSERT INTO players (id, created, display_name, display_name_key, is_rival) "
                          "VALUES (?, ?, ?, ?, 1) ON CONFLICT DO NOTHING",
                          {playerId, now, name, nameKey}) > 0;
    } catch (const SqlUniqueViolation&) {
        return false;
    }
}

void Storage::InsertSession(ISqlConnection& db, const std::string& ticketHash, std::int64_t playerId,
                            std::int64_t expires) {
    db.Execute("INSERT INTO sessions (ticket_hash, player_id, expires) VALUES (?, ?, ?)",
               {ticketHash, playerId, expires});
}

// A session whose expiry equals now is already over. DeleteExpiredSessions uses the exact opposite
// test, so it never deletes a session that this query would still accept at the same time.
std::optional<std::pair<std::int64_t, std::int64_t>> Storage::FindSession(ISqlConnection& db,
                                                                          const std::string& ticketHash,
                                                                          std::int64_t now) {
    std::optional<std::pair<std::int64_t, std::int64_t>> session;
    db.Query("SELECT player_id, expires FROM sessions WHERE ticket_hash = ? AND expires > ?", {ticketHash, now},
             [&session](const SqlRow& row) { session = std::pair{row.Integer(0), row.Integer(1)}; });
    return session;
}

void Storage::DeleteExpiredSessions(ISqlConnection& db, std::int64_t now) {
    db.Execute("DELETE FROM sessions WHERE expires <= ?", {now});
    // Hours are numbered by dividing milliseconds by 3600000. The current and the previous hour
    // are kept: at now = 36000000 the hour is 10, so rows below 9 go, while 9 and 10 stay for the
    // hourly limit in AddToStatistics.
    db.Execute("DELETE FROM statistic_hourly WHERE hour < ?", {now / 3600000 - 1});
}

// The first call for a name creates the statistic at version 0; later calls change nothing and
// return what is stored. The rule and period passed in are therefore ignored for an existing
// statistic, and the caller has to compare the returned record if it wants them applied.
StatisticRecord Storage::EnsureStatistic(ISqlConnection& db, const std::string& name, const std::string& resetRule,
                                         std::int64_t periodStart, std::optional<std::int64_t> periodEnd) {
    db.Execute("INSERT INTO statistics (id, name, reset_rule, version, period_start, period_end) "
               "VALUES ((SELECT COALESCE(MAX(id), 0) + 1 FROM statistics), ?, ?, 0, ?, ?) ON CONFLICT DO NOTHING",
               {name, resetRule, periodStart, Nullable(periodEnd)});
    auto found = FindStatistic(db, name);
    // Reached when the insert was skipped for a conflict other than the name, which leaves no row
    // under this name to return.
    if (!found) {
        throw SqlError("the statistic " + name + " could not be created");
    }
    return *found;
}

std::optional<StatisticRecord> Storage::FindStatistic(ISqlConnection& db, const std::string& name) {
    std::optional<StatisticRecord> record;
    db.Query(SELECT_STATISTIC, {name}, [&record](const SqlRow& row) { record = ReadStatistic(row); });
    return record;
}

// Moves a statistic from one version to a later one and records when each version in between
// ended. Several callers may notice the same period end; the version test in the UPDATE lets one
// of them through, and the rest find no matching row and leave without recording anything.
void Storage::AdvanceStatistic(ISqlConnection& db, std::int64_t statisticId, std::int64_t from, std::int64_t fromEnd,
                               const StatisticRecord& next) {
    // Versions passed over while nobody called are recorded up to a bound; an older one answers no end.
    constexpr std::int64_t MAX_RECORDED = 1000;
    SqlTransaction transaction(db);
    if (db.Execute("UPDATE statistics SET version = ?, period_start = ?, period_end = ? WHERE id = ? AND version = ?",
                   {next.Version, next.PeriodStart, Nullable(next.PeriodEnd), statisticId, from}) == 0) {
        return;
    }
    const auto passed = next.Version - from;
    // Only the first and the last end are known, so the ones between are spaced evenly. From
    // version 3 ending at 1000 to version 7 starting at 1600, passed is 4 and length is 600 / 3 =
    // 200, which gives ends of 1000, 1200, 1400 and 1600 for versions 3 to 6. With one version
    // passed there is no gap to divide, hence the 0.
    const auto length = passed > 1 ? (next.PeriodStart - fromEnd) / (passed - 1) : 0;
    for (auto version = std::max(from, next.Version - MAX_RECORDED); version < next.Version; ++version) {
        // The last version passed takes the new period's start itself, so that rounding in the
        // division leaves no gap before the new period.
        const auto end = version + 1 == next.Version ? next.PeriodStart : fromEnd + (version - from) * length;
        db.Execute("INSERT INTO statistic_version_ends (statistic_id, version, period_end) VALUES (?, ?, ?) "
                   "ON CONFLICT DO NOTHING",
                   {statisticId, version, end});
    }
    transaction.Commit();
}

// Gives no value for a version that is still running as well as for one too old to have been
// recorded.
std::optional<std::int64_t> Storage::VersionEnd(ISqlConnection& db, std::int64_t statisticId, std::int64_t version) {
    return SingleInteger(db, "SELECT period_end FROM statistic_version_ends WHERE statistic_id = ? AND version = ?",
                         {statisticId, version});
}

// Keeps the version and the period's start, so values already collected stay in the running
// period; only its end moves. No end is stored as NULL.
void Storage::ChangeResetRule(ISqlConnection& db, std::int64_t statisticId, const std::string& resetRule,
                              std::optional<std::int64_t> periodEnd) {
    db.Execute("UPDATE statistics SET reset_rule = ?, period_end = ? WHERE id = ?",
               {resetRule, Nullable(periodEnd), statisticId});
}

namespace {

// "(?, ?, ?), (?, ?, ?)": the rows of a multi-row VALUES list.
std::string RowPlaceholders(std::size_t rows, std::size_t columns) {
    std::string row = "(";
    for (std::size_t i = 0; i < columns; ++i) {
        row += i == 0 ? "?" : ", ?";
    }
    row += ")";
    std::string list;
    for (std::size_t i = 0; i < rows; ++i) {
        list += i == 0 ? row : ", " + row;
    }
    return list;
}

using VersionKey = std::pair<std::int64_t, std::int64_t>;
using PlayerKey = std::pair<std::int64_t, std::int64_t>;

} // namespace

// Returns one outcome per write, in the order given. A refused write leaves no trace in the maps
// that are written back, so the others in the batch still go through. The tests run in a fixed
// order, and the first that fails decides: match already counted, value too large, hourly limit
// reached.
std::vector<StatisticWriteOutcome> Storage::AddToStatistics(ISqlConnection& db,
                                                            const std::vector<StatisticWrite>& writes) {
    // The whole batch in a constant number of statements: the state it depends on is read once, the outcomes are
    // worked out in order in memory, and the changes are written back as multi-row upserts. The version's sequence
    // lock, taken first, keeps every other writer of the version out until the commit, so what was read stays true.
    SqlTransaction transaction(db);
    // For each version, the sequence number found under the lock and the last one handed out by
    // this batch. They differ only if the batch changed a value.
    std::map<VersionKey, std::pair<std::int64_t, std::int64_t>> sequences;
    std::vector<std::int64_t> players;
    std::vector<std::string> matchIds;
    for (const auto& write : writes) {
        sequences.try_emplace({write.StatisticId, write.Version}, 0, 0);
        players.push_back(write.PlayerId);
        if (!write.MatchId.empty()) {
            matchIds.push_back(write.MatchId);
        }
    }
    // A player with several writes is looked up once, which keeps the parameter lists short.
    std::sort(players.begin(), players.end());
    players.erase(std::unique(players.begin(), players.end()), players.end());
    // Locked in key order in every process, so that two batches never wait for each other both ways.
    for (auto& [key, range] : sequences) {
        range.first = range.second = LockSequence(db, key.first, key.second);
    }

    std::map<std::pair<VersionKey, std::int64_t>, std::int64_t> values;
    for (const auto& [key, range] : sequences) {
        SqlParams params = {key.first, key.second};
        params.insert(params.end(), players.begin(), players.end());
        db.Query("SELECT player_id, value FROM statistic_values WHERE statistic_id = ? AND version = ? AND player_id IN " +
                     Placeholders(players.size()),
                 params, [&values, &key](const SqlRow& row) { values[{key, row.Integer(0)}] = row.Integer(1); });
    }
    std::map<PlayerKey, std::int64_t> hourly;
    db.Query("SELECT player_id, hour, amount FROM statistic_hourly WHERE player_id IN " + Placeholders(players.size()),
             IdParams(players), [&hourly](const SqlRow& row) { hourly[{row.Integer(0), row.Integer(1)}] = row.Integer(2); });
    std::set<std::pair<std::int64_t, std::string>> counted;
    if (!matchIds.empty()) {
        SqlParams params = IdParams(players);
        params.insert(params.end(), matchIds.begin(), matchIds.end());
        // Matches any listed player with any listed match, so it can also return pairs that no
        // write asks about. They do no harm, since the set is only searched for exact pairs.
        db.Query("SELECT player_id, match_id FROM counted_matches WHERE player_id IN " + Placeholders(players.size()) +
                     " AND match_id IN " + Placeholders(matchIds.size()),
                 params, [&counted](const SqlRow& row) { counted.emplace(row.Integer(0), row.Text(1)); });
    }

    std::vector<StatisticWriteOutcome> outcomes;
    outcomes.reserve(writes.size());
    std::map<std::pair<VersionKey, std::int64_t>, std::pair<std::int64_t, std::int64_t>> changedValues;
    std::map<PlayerKey, std::int64_t> charged;
    std::vector<const StatisticWrite*> newlyCounted;
    for (const auto& write : writes) {
        const VersionKey version{write.StatisticId, write.Version};
        // The set also holds the matches applied earlier in this batch, so a repeated write within
        // one batch is caught just like one from an earlier call.
        if (!write.MatchId.empty() && counted.contains({write.PlayerId, write.MatchId})) {
            outcomes.push_back(StatisticWriteOutcome::AlreadyCounted);
            continue;
        }
        const auto found = values.find({version, write.PlayerId});
        // Kept apart from a stored 0, because a player without a row must get one even if the
        // delta is 0.
        const auto current = found == values.end() ? std::optional<std::int64_t>() : found->second;
        // A stored value may reach 2147483647 but not pass it: 2147483600 plus 47 is applied, plus
        // 48 is refused. The match is not marked as counted then, so the same write can be sent
        // again.
        if (current.value_or(0) + write.Delta > std::numeric_limits<std::int32_t>::max()) {
            outcomes.push_back(StatisticWriteOutcome::Overflow);
            continue;
        }
        // Only gains count against the limit. A negative delta neither uses up the hour's
        // allowance nor gives any of it back.
        if (write.Delta > 0) {
            auto& amount = hourly[{write.PlayerId, write.Hour}];
            // The amount covers all statistics of the player in that hour, including earlier
            // writes of this batch. With a limit of 100 and 80 already used, a delta of 20 is
            // applied and 21 is refused.
            if (write.Delta > write.HourlyLimit || amount + write.Delta > write.HourlyLimit) {
                outcomes.push_back(StatisticWriteOutcome::HourlyLimit);
                continue;
            }
            amount += write.Delta;
            // Holds only what this batch adds, unlike hourly, which includes the stored amount.
            // Writing hourly back through the adding upsert below would count the stored part
            // twice.
            charged[{write.PlayerId, write.Hour}] += write.Delta;
        }
        // A delta of 0 on an existing value takes no sequence number, so readers of changes are
        // not told of a change that did not happen.
        if (!current || write.Delta != 0) {
            const auto value = current.value_or(0) + write.Delta;
            values[{version, write.PlayerId}] = value;
            // A later write to the same player replaces the entry, so each row occurs once in the
            // upsert; PostgreSQL rejects one that would update a row twice. With the counter at 40
            // and a value of 10, writes of +5 and +3 take numbers 41 and 42, and only value 18
            // with 42 is stored. Numbers may therefore have gaps.
            changedValues[{version, write.PlayerId}] = {value, ++sequences[version].second};
        }
        if (!write.MatchId.empty()) {
            counted.emplace(write.PlayerId, write.MatchId);
            // Points into the caller's vector, which stays unchanged for the whole call.
            newlyCounted.push_back(&write);
        }
        outcomes.push_back(StatisticWriteOutcome::Applied);
    }

    if (!changedValues.empty()) {
        SqlParams params;
        // The five parameters follow the column order of the INSERT below, and the same holds for
        // the three per row in the two upserts after it.
        for (const auto& [key, change] : changedValues) {
            params.insert(params.end(), {key.first.first, key.first.second, key.second, change.first, change.second});
        }
        db.Execute("INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) VALUES " +
                       RowPlaceholders(changedValues.size(), 5) +
                       " ON CONFLICT (statistic_id, version, player_id) DO UPDATE SET value = excluded.value, "
                       "reached_seq = excluded.reached_seq",
                   params);
    }
    if (!charged.empty()) {
        // Added to what is stored rather than overwritten: a writer of another version may charge the same hour.
        SqlParams params;
        for (const auto& [key, amount] : charged) {
            params.insert(params.end(), {key.first, key.second, amount});
        }
        db.Execute("INSERT INTO statistic_hourly (player_id, hour, amount) VALUES " + RowPlaceholders(charged.size(), 3) +
                       " ON CONFLICT (player_id, hour) DO UPDATE SET amount = statistic_hourly.amount + excluded.amount",
                   params);
    }
    if (!newlyCounted.empty()) {
        SqlParams params;
        for (const auto* write : newlyCounted) {
            params.insert(params.end(), {write->PlayerId, write->MatchId, write->Now});
        }
        db.Execute("INSERT INTO counted_matches (player_id, match_id, counted) VALUES " +
                       RowPlaceholders(newlyCounted.size(), 3) + " ON CONFLICT DO NOTHING",
                   params);
    }
    for (const auto& [key, range] : sequences) {
        // A version in which nothing changed keeps its counter, since no row carries a newer
        // number.
        if (range.second != range.first) {
            StoreSequence(db, key.first, key.second, range.second);
        }
    }
    transaction.Commit();
    return outcomes;
}

// Lifts each player to at least the target and never lowers a value. The counter is locked before
// the first read, so no other writer that takes this lock can change a value between Value and the
// update. With the counter at 12, a missing player with target 30 gets 13, one at 50 with target
// 40 is skipped, and one at 20 with target 25 gets 14.
void Storage::RaiseValues(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                          const std::vector<std::pair<std::int64_t, std::int64_t>>& targets) {
    SqlTransaction transaction(db);
    const std::int64_t first = LockSequence(db, statisticId, version);
    std::int64_t seq = first;
    for (const auto& [playerId, target] : targets) {
        const auto current = Value(db, statisticId, version, playerId);
        // A missing row is created even for a target of 0 or less; comparing against an assumed 0
        // would leave such a player without one.
        if (!current) {
            db.Execute("INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) "
                       "VALUES (?, ?, ?, ?, ?)",
                       {statisticId, version, playerId, target, ++seq});
        } else if (*current < target) {
            db.Execute("UPDATE statistic_values SET value = ?, reached_seq = ? "
                       "WHERE statistic_id = ? AND version = ? AND player_id = ?",
                       {target, ++seq, statisticId, version, playerId});
        }
    }
    if (seq != first) {
        StoreSequence(db, statisticId, version, seq);
    }
    transaction.Commit();
}

// No value means that the player has no row in this version, which RaiseValues treats differently
// from a stored 0.
std::optional<std::int64_t> Storage::Value(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                                           std::int64_t playerId) {
    return SingleInteger(db,
                         "SELECT value FROM statistic_values WHERE statistic_id = ? AND version = ? AND player_id = ?",
                         {statisticId, version, playerId});
}

std::vector<StatisticEntry> Storage::PlayerStatistics(ISqlConnection& db, std::int64_t playerId) {
    std::vector<StatisticEntry> entries;
    db.Query("SELECT statistic_id, version, value FROM statistic_values WHERE player_id = ? "
             "ORDER BY statistic_id, version DESC",
             {playerId}, [&entries](const SqlRow& row) {
                 entries.push_back({row.Integer(0), row.Integer(1), row.Integer(2)});
             });
    return entries;
}

// Passes on each value changed after afterSeq and returns the rename counter. Both come from one
// statement and so from one state of the database, which two separate queries would not ensure.
// The rows have no set order, so a caller that wants the highest sequence number has to take the
// maximum and not the last one.
std::int64_t Storage::ChangesSince(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                                   std::int64_t afterSeq, const std::function<void(const RankChange&)>& onChange) {
    std::int64_t lastRename = 0;
    // The first column tells the rows apart: 1 for a value, 0 for the rename counter.
    db.Query("SELECT 1, player_id, value, reached_seq FROM statistic_values "
             "WHERE statistic_id = ? AND version = ? AND reached_seq > ? "
             "UNION ALL SELECT 0, 0, 0, last_seq FROM name_changes WHERE id = 1",
             {statisticId, version, afterSeq}, [&](const SqlRow& row) {
                 if (row.Integer(0) == 0) {
                     lastRename = row.Integer(3);
                 } else {
                     onChange({row.Integer(1), row.Integer(2), row.Integer(3)});
                 }
             });
    return lastRename;
}

// Stores one direction only: the friend's own list is not touched. Adding the same friend again
// returns false and keeps the first creation time, and with it the place in the order that Friends
// returns.
bool Storage::AddFriend(ISqlConnection& db, std::int64_t playerId, std::int64_t friendId, std::int64_t now) {
    return db.Execute("INSERT INTO friends (player_id, friend_id, created) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                      {playerId, friendId, now}) > 0;
}

std::vector<std::int64_t> Storage::Friends(ISqlConnection& db, std::int64_t playerId) {
    std::vector<std::int64_t> ids;
    db.Query("SELECT friend_id FROM friends WHERE player_id = ? ORDER BY created, friend_id", {playerId},
             [&ids](const SqlRow& row) { ids.push_back(row.Integer(0)); });
    return ids;
}

// Only adds: a friend declared earlier but absent from the new list stays declared. The user's own
// id is skipped, since ProviderFriendPlayers would otherwise find it declared both ways and list
// players as their own friends.
void Storage::DeclareProviderFriends(ISqlConnection& db, const std::string& provider, const std::string& userId,
                                     const std::vector<std::string>& friendUserIds) {
    SqlTransaction transaction(db);
    for (const auto& friendId : friendUserIds) {
        if (friendId != userId) {
            db.Execute("INSERT INTO provider_friends (provider, user_id, friend_user_id) VALUES (?, ?, ?) "
                       "ON CONFLICT DO NOTHING",
                       {provider, userId, friendId});
        }
    }
    transaction.Commit();
}

void Storage::SaveProviderProgress(ISqlConnection& db, const std::string& provider, const std::string& userId,
                                   const std::string& body, std::int64_t now) {
    db.Execute("INSERT INTO provider_progress (provider, user_id, body, updated) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (provider, user_id) DO UPDATE SET body = excluded.body, updated = excluded.updated",
               {provider, userId, body, now});
}

std::optional<std::string> Storage::ProviderProgress(ISqlConnection& db, const std::string& provider,
                                                     const std::string& userId) {
    std::optional<std::string> body;
    db.Query("SELECT body FROM provider_progress WHERE provider = ? AND user_id = ?", {provider, userId},
             [&body](const SqlRow& row) { body = row.Text(0); });
    return body;
}

// Goes from the player's login to the users that login declared, keeps those who declared it back,
// and maps them to players by their own logins. If player 1 has account a, player 2 has account b,
// and a and b declared each other, the result is 2. A declared user without a login here is left
// out by the last join.
std::vector<std::int64_t> Storage::ProviderFriendPlayers(ISqlConnection& db, std::int64_t playerId,
                                                         const std::string& provider) {
    std::vector<std::int64_t> ids;
    // A declaration alone makes no friend: the declared user must have declared this one back.
    db.Query("SELECT DISTINCT other.player_id FROM logins mine "
             "JOIN provider_friends pf ON pf.provider = mine.platform AND pf.user_id = mine.platform_user_id "
             "JOIN provider_friends back ON back.provider = pf.provider AND back.user_id = pf.friend_user_id "
             "AND back.friend_user_id = pf.user_id "
             "JOIN logins other ON other.platform = mine.platform AND other.platform_user_id = pf.friend_user_id "
             "WHERE mine.player_id = ? AND mine.platform = ? ORDER BY other.player_id",
             {playerId, provider}, [&ids](const SqlRow& row) { ids.push_back(row.Integer(0)); });
    return ids;
}

// The first value stored wins. Reading it back instead of returning the argument makes processes
// that start together with different proposals agree on one value; SetSetting, by contrast,
// overwrites.
std::string Storage::EnsureSetting(ISqlConnection& db, const std::string& name, const std::string& value) {
    db.Execute("INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT DO NOTHING", {name, value});
    return Setting(db, name).value_or(value);
}

std::optional<std::string> Storage::Setting(ISqlConnection& db, const std::string& name) {
    std::optional<std::string> value;
    db.Query("SELECT value FROM server_settings WHERE name = ?", {name},
             [&value](const SqlRow& row) { value = row.Text(0); });
    return value;
}

void Storage::SetSetting(ISqlConnection& db, const std::string& name, const std::string& value) {
    db.Execute("INSERT INTO server_settings (name, value) VALUES (?, ?) "
               "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
               {name, value});
}

// The ids are collected before returning, so a caller can go through them and call ChangeLoginId
// without a query still being open.
std::vector<std::string> Storage::LoginIds(ISqlConnection& db, const std::string& platform) {
    std::vector<std::string> ids;
    db.Query("SELECT platform_user_id FROM logins WHERE platform = ?", {platform},
             [&ids](const SqlRow& row) { ids.push_back(row.Text(0)); });
    return ids;
}

// A clash with a login that already has the new id is not caught here and reaches the caller. If
// the old id does not exist, nothing changes and nothing is reported.
void Storage::ChangeLoginId(ISqlConnection& db, const std::string& platform, const std::string& from,
                            const std::string& to) {
    db.Execute("UPDATE logins SET platform_user_id = ? WHERE platform = ? AND platform_user_id = ?", {to, platform, from});
}

// Names without a sequence number count as 0 and so come first, ordered by player id; the rest
// follow in the order they were set. Where two names lead to the same key, the caller thus sees
// the earlier holder first.
void Storage::NamesInNamingOrder(ISqlConnection& db,
                                 const std::function<void(std::int64_t, const std::string&)>& onName) {
    db.Query("SELECT id, display_name FROM players WHERE display_name IS NOT NULL ORDER BY COALESCE(name_seq, 0), id",
             {}, [&onName](const SqlRow& row) { onName(row.Integer(0), row.Text(1)); });
}

void Storage::ReplaceDisplayNameKeys(ISqlConnection& db, const std::vector<std::pair<std::int64_t, std::string>>& keys) {
    // All keys are cleared before any is set, because a new key may equal one that another player
    // still has. If players 1 and 2 swap keys a and b, setting b for player 1 first would break
    // uniqueness. Players missing from the list are left without a key, and only a transaction
    // opened by the caller keeps others from seeing the state in between.
    db.Execute("UPDATE players SET display_name_key = NULL WHERE display_name_key IS NOT NULL", {});
    for (const auto& [playerId, key] : keys) {
        db.Execute("UPDATE players SET display_name_key = ? WHERE id = ?", {key, playerId});
    }
}

// Has no conflict clause, so an id the table refuses as a duplicate raises an error instead of
// being dropped silently.
void Storage::InsertEvent(ISqlConnection& db, const std::string& eventId, std::int64_t playerId,
                          const std::string& name, const std::string& body, std::int64_t eventTime,
                          std::int64_t received) {
    db.Execute("INSERT INTO events (id, player_id, name, body, event_time, received) VALUES (?, ?, ?, ?, ?, ?)",
               {eventId, playerId, name, body, eventTime, received});
}

std::int64_t Storage::CountEvents(ISqlConnection& db, std::int64_t playerId) {
    return SingleInteger(db, "SELECT COUNT(*) FROM events WHERE player_id = ?", {playerId}).value_or(0);
}

} // namespace twinspot::server
