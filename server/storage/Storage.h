#pragma once

#include "storage/SqlConnection.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::server {

struct PlayerRecord {
    std::int64_t Id = 0;
    std::int64_t Created = 0;
    std::optional<std::string> DisplayName;
    std::optional<std::int64_t> LastLogin;
    bool IsRival = false;
};

// A display name with the sequence number of the rename that set it (0: set before renames were numbered).
struct NameRecord {
    std::int64_t PlayerId = 0;
    std::optional<std::string> DisplayName;
    std::int64_t Seq = 0;
};

struct LinkedAccount {
    std::string Platform;
    std::string PlatformUserId;
    std::optional<std::string> FullName;
};

struct StatisticRecord {
    std::int64_t Id = 0;
    std::string Name;
    std::string ResetRule;
    std::int64_t Version = 0;
    std::int64_t PeriodStart = 0;
    std::optional<std::int64_t> PeriodEnd;
};

struct StatisticEntry {
    std::int64_t StatisticId = 0;
    std::int64_t Version = 0;
    std::int64_t Value = 0;
};

// A value change as the rank index replays it: the player now has Value, reached at sequence Seq.
struct RankChange {
    std::int64_t PlayerId = 0;
    std::int64_t Value = 0;
    std::int64_t Seq = 0;
};

enum class StatisticWriteOutcome {
    Applied,
    Overflow,
    HourlyLimit,
    // The match named was counted before: nothing is added.
    AlreadyCounted
};

// One player's addition to a statistic version, bounded by int32 and by the allowance of its hour. A write that
// names its match (MatchId not empty) adds only the first time that match is written for the player.
struct StatisticWrite {
    std::int64_t StatisticId = 0;
    std::int64_t Version = 0;
    std::int64_t PlayerId = 0;
    std::int64_t Delta = 0;
    std::int64_t Hour = 0;
    std::int64_t HourlyLimit = 0;
    std::string MatchId;
    std::int64_t Now = 0;
};

// The service's persistent state, written once over ISqlConnection for both back ends. Every method takes the
// connection of the calling request.
class Storage {
public:
    // Accounts and their sign-in methods.
    static std::optional<std::int64_t> FindLogin(ISqlConnection& db, const std::string& platform,
                                                 const std::string& userId);
    // Creates the player with its first login; answers false (and creates nothing) when the login already exists.
    static bool CreatePlayer(ISqlConnection& db, std::int64_t playerId, const std::string& platform,
                             const std::string& userId, std::int64_t now);
    static std::optional<PlayerRecord> FindPlayer(ISqlConnection& db, std::int64_t playerId);
    // Batched reads for the entries of a leaderboard or a friends list; the placeholder list is sized to the ids.
    static std::vector<NameRecord> DisplayNamesByIds(ISqlConnection& db, const std::vector<std::int64_t>& ids);
    // Every named player; then the renames after a sequence number, in sequence order.
    static void AllDisplayNames(ISqlConnection& db, const std::function<void(const NameRecord&)>& onName);
    static void RenamesSince(ISqlConnection& db, std::int64_t afterSeq,
                             const std::function<void(const NameRecord&)>& onName);
    static std::int64_t LastRenameSeq(ISqlConnection& db);
    static std::vector<std::pair<std::int64_t, StatisticEntry>> StatisticsByIds(ISqlConnection& db,
                                                                                const std::vector<std::int64_t>& ids);
    static std::vector<std::pair<std::int64_t, LinkedAccount>> LinkedAccountsByIds(ISqlConnection& db,
                                                                                   const std::vector<std::int64_t>& ids);
    static std::optional<std::int64_t> FindPlayerByNameKey(ISqlConnection& db, const std::string& nameKey);
    static void SetLastLogin(ISqlConnection& db, std::int64_t playerId, std::int64_t now);
    // Answers false when another player holds the name.
    static bool SetDisplayName(ISqlConnection& db, std::int64_t playerId, const std::string& name,
                               const std::string& nameKey);
    static std::vector<LinkedAccount> LinkedAccounts(ISqlConnection& db, std::int64_t playerId);
    // Links (or, with replace, moves) the login to the player; answers false when another player holds it.
    static bool Link(ISqlConnection& db, std::int64_t playerId, const LinkedAccount& account, bool replace);
    static bool Unlink(ISqlConnection& db, std::int64_t playerId, const std::string& platform);
    static bool EnsureRival(ISqlConnection& db, std::int64_t playerId, const std::string& name,
                            const std::string& nameKey, std::int64_t now);

    // Sessions are stored by the hash of their ticket.
    static void InsertSession(ISqlConnection& db, const std::string& ticketHash, std::int64_t playerId,
                              std::int64_t expires);
    // The player and expiry time of a session that has not expired.
    static std::optional<std::pair<std::int64_t, std::int64_t>> FindSession(ISqlConnection& db,
                                                                            const std::string& ticketHash,
                                                                            std::int64_t now);
    static void DeleteExpiredSessions(ISqlConnection& db, std::int64_t now);

    // Statistics and their periods.
    static StatisticRecord EnsureStatistic(ISqlConnection& db, const std::string& name, const std::string& resetRule,
                                           std::int64_t periodStart, std::optional<std::int64_t> periodEnd);
    static std::optional<StatisticRecord> FindStatistic(ISqlConnection& db, const std::string& name);
    // Moves the statistic from version `from` (which ended at `fromEnd`) to the given period, recording when each
    // version passed over ended; a no-op when another process already did.
    static void AdvanceStatistic(ISqlConnection& db, std::int64_t statisticId, std::int64_t from, std::int64_t fromEnd,
                                 const StatisticRecord& next);
    // When a closed version ended (its reset), if known.
    static std::optional<std::int64_t> VersionEnd(ISqlConnection& db, std::int64_t statisticId, std::int64_t version);
    static void ChangeResetRule(ISqlConnection& db, std::int64_t statisticId, const std::string& resetRule,
                                std::optional<std::int64_t> periodEnd);

    // Applies the writes in order in one transaction; each write is applied whole or refused on its own.
    static std::vector<StatisticWriteOutcome> AddToStatistics(ISqlConnection& db,
                                                              const std::vector<StatisticWrite>& writes);
    // Raises each player's value to its target where it is lower (rival growth); idempotent.
    static void RaiseValues(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                            const std::vector<std::pair<std::int64_t, std::int64_t>>& targets);
    static std::optional<std::int64_t> Value(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                                             std::int64_t playerId);
    static std::vector<StatisticEntry> PlayerStatistics(ISqlConnection& db, std::int64_t playerId);
    // Every change of the version after sequence `afterSeq` (each player's latest, in no particular order). Answers
    // the number of the last rename too, read by the same statement so that the name cache needs no round trip of
    // its own when nobody was renamed.
    static std::int64_t ChangesSince(ISqlConnection& db, std::int64_t statisticId, std::int64_t version,
                                     std::int64_t afterSeq, const std::function<void(const RankChange&)>& onChange);

    // Friends.
    static bool AddFriend(ISqlConnection& db, std::int64_t playerId, std::int64_t friendId, std::int64_t now);
    static std::vector<std::int64_t> Friends(ISqlConnection& db, std::int64_t playerId);
    static void DeclareProviderFriends(ISqlConnection& db, const std::string& provider, const std::string& userId,
                                       const std::vector<std::string>& friendUserIds);
    // Players linked to a provider user who is a friend of the player's own provider user: each has declared the
    // other.
    // The progress saved for a provider account (the latest write wins).
    static void SaveProviderProgress(ISqlConnection& db, const std::string& provider, const std::string& userId,
                                     const std::string& body, std::int64_t now);
    static std::optional<std::string> ProviderProgress(ISqlConnection& db, const std::string& provider,
                                                       const std::string& userId);
    static std::vector<std::int64_t> ProviderFriendPlayers(ISqlConnection& db, std::int64_t playerId,
                                                           const std::string& provider);

    // Settings kept in the database. EnsureSetting stores `value` unless the setting exists; answers what is stored.
    static std::string EnsureSetting(ISqlConnection& db, const std::string& name, const std::string& value);
    static std::optional<std::string> Setting(ISqlConnection& db, const std::string& name);
    static void SetSetting(ISqlConnection& db, const std::string& name, const std::string& value);
    // Rewriting stored keys: the user ids of one sign-in method, and the display-name keys.
    static std::vector<std::string> LoginIds(ISqlConnection& db, const std::string& platform);
    static void ChangeLoginId(ISqlConnection& db, const std::string& platform, const std::string& from,
                              const std::string& to);
    static void NamesInNamingOrder(ISqlConnection& db,
                                   const std::function<void(std::int64_t, const std::string&)>& onName);
    // Clears every display-name key, then stores the given ones (which must be distinct).
    static void ReplaceDisplayNameKeys(ISqlConnection& db,
                                       const std::vector<std::pair<std::int64_t, std::string>>& keys);

    static void InsertEvent(ISqlConnection& db, const std::string& eventId, std::int64_t playerId,
                            const std::string& name, const std::string& body, std::int64_t eventTime,
                            std::int64_t received);
    static std::int64_t CountEvents(ISqlConnection& db, std::int64_t playerId);
};

} // namespace twinspot::server
