#include "storage/Schema.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace twinspot::server {

namespace {

// Step N brings a database of version N - 1 to version N. Types and statements are the common subset of SQLite
// and PostgreSQL.
constexpr std::array<std::string_view, Schema::SCHEMA_VERSION> STEPS = {
    R"sql(
CREATE TABLE players (
    id BIGINT PRIMARY KEY,
    created BIGINT NOT NULL,
    display_name TEXT,
    display_name_key TEXT UNIQUE,
    last_login BIGINT,
    is_rival INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE logins (
    platform TEXT NOT NULL,
    platform_user_id TEXT NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players(id),
    full_name TEXT,
    PRIMARY KEY (platform, platform_user_id)
);
CREATE UNIQUE INDEX logins_player_platform ON logins(player_id, platform);
CREATE TABLE sessions (
    ticket_hash TEXT PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players(id),
    expires BIGINT NOT NULL
);
CREATE INDEX sessions_expires ON sessions(expires);
CREATE TABLE statistics (
    id BIGINT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    reset_rule TEXT NOT NULL,
    version BIGINT NOT NULL,
    period_start BIGINT NOT NULL,
    period_end BIGINT
);
CREATE TABLE statistic_versions (
    statistic_id BIGINT NOT NULL REFERENCES statistics(id),
    version BIGINT NOT NULL,
    last_seq BIGINT NOT NULL,
    PRIMARY KEY (statistic_id, version)
);
CREATE TABLE statistic_values (
    statistic_id BIGINT NOT NULL,
    version BIGINT NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players(id),
    value BIGINT NOT NULL,
    reached_seq BIGINT NOT NULL,
    PRIMARY KEY (statistic_id, version, player_id)
);
CREATE INDEX statistic_values_seq ON statistic_values(statistic_id, version, reached_seq);
CREATE INDEX statistic_values_player ON statistic_values(player_id);
CREATE TABLE statistic_hourly (
    player_id BIGINT NOT NULL,
    hour BIGINT NOT NULL,
    amount BIGINT NOT NULL,
    PRIMARY KEY (player_id, hour)
);
CREATE TABLE friends (
    player_id BIGINT NOT NULL REFERENCES players(id),
    friend_id BIGINT NOT NULL REFERENCES players(id),
    created BIGINT NOT NULL,
    PRIMARY KEY (player_id, friend_id)
);
CREATE TABLE provider_friends (
    provider TEXT NOT NULL,
    user_id TEXT NOT NULL,
    friend_user_id TEXT NOT NULL,
    PRIMARY KEY (provider, user_id, friend_user_id)
);
CREATE TABLE events (
    id TEXT PRIMARY KEY,
    player_id BIGINT NOT NULL,
    name TEXT NOT NULL,
    body TEXT NOT NULL,
    event_time BIGINT NOT NULL,
    received BIGINT NOT NULL
);
)sql",
    // Leaderboards read many display names by id: one index covers both, so no table row is visited.
    R"sql(
CREATE INDEX players_display_names ON players(id, display_name);
)sql",
    // Renames get a sequence number from one counter row, locked in the renaming transaction, so that every process
    // can bring its name cache up to date with a keyset query; the leaderboard index also covers the sequence.
    R"sql(
ALTER TABLE players ADD COLUMN name_seq BIGINT;
CREATE INDEX players_name_seq ON players(name_seq);
DROP INDEX players_display_names;
CREATE INDEX players_display_names ON players(id, display_name, name_seq);
CREATE TABLE name_changes (
    id BIGINT PRIMARY KEY,
    last_seq BIGINT NOT NULL
);
INSERT INTO name_changes (id, last_seq) VALUES (1, 0);
)sql",
    // A statistic update may name the match that earned it; a match is counted once per player, so that a client
    // that resends an update it is not sure arrived adds nothing the second time.
    R"sql(
CREATE TABLE counted_matches (
    player_id BIGINT NOT NULL,
    match_id TEXT NOT NULL,
    counted BIGINT NOT NULL,
    PRIMARY KEY (player_id, match_id)
);
)sql",
    // The saved progress of a provider account follows that account from one device's player to another's.
    R"sql(
CREATE TABLE provider_progress (
    provider TEXT NOT NULL,
    user_id TEXT NOT NULL,
    body TEXT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (provider, user_id)
);
)sql",
    // Settings the service keeps in its database (the key of the login-id hashes, which key rules stored keys follow),
    // and when each closed statistic version ended; the version before the current one ended where it begins.
    R"sql(
CREATE TABLE server_settings (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE statistic_version_ends (
    statistic_id BIGINT NOT NULL,
    version BIGINT NOT NULL,
    period_end BIGINT NOT NULL,
    PRIMARY KEY (statistic_id, version)
);
INSERT INTO statistic_version_ends (statistic_id, version, period_end)
    SELECT id, version - 1, period_start FROM statistics WHERE version > 0;
)sql",
};

} // namespace

int Schema::CurrentVersion(ISqlConnection& connection) {
    int version = 0;
    connection.Query("SELECT version FROM schema_version", {},
                     [&version](const SqlRow& row) { version = static_cast<int>(row.Integer(0)); });
    return version;
}

void Schema::Migrate(ISqlConnection& connection, int target) {
    SqlTransaction transaction(connection);
    if (connection.IsPostgres()) {
        // Serialises concurrent starts of several processes until this transaction ends.
        connection.Query("SELECT pg_advisory_xact_lock(74131)", {}, [](const SqlRow&) {});
    }
    connection.ExecuteScript("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    int version = 0;
    bool present = false;
    connection.Query("SELECT version FROM schema_version", {}, [&](const SqlRow& row) {
        version = static_cast<int>(row.Integer(0));
        present = true;
    });
    if (!present) {
        connection.Execute("INSERT INTO schema_version (version) VALUES (0)", {});
    }
    if (version > SCHEMA_VERSION) {
        throw SqlError("the database schema is newer (" + std::to_string(version) + ") than this server knows (" +
                       std::to_string(SCHEMA_VERSION) + ")");
    }
    const int reached = std::max(version, std::min(target, SCHEMA_VERSION));
    for (int step = version; step < reached; ++step) {
        connection.ExecuteScript(STEPS[static_cast<std::size_t>(step)]);
    }
    connection.Execute("UPDATE schema_version SET version = ?", {std::int64_t{reached}});
    transaction.Commit();
}

} // namespace twinspot::server
