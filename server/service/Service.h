#pragma once

#include "protocol/ProfileConstraints.h"
#include "protocol/ProfileRecords.h"
#include "ranking/LeaderboardIndex.h"
#include "rivals/RivalRoster.h"
#include "security/RateLimiter.h"
#include "security/TokenSigner.h"
#include "service/ApiError.h"
#include "service/RequestReader.h"
#include "service/ServerClock.h"
#include "service/ServiceTypes.h"
#include "service/StatisticPeriods.h"
#include "service/NameCache.h"
#include "service/SessionCache.h"
#include "service/StatisticWriteQueue.h"
#include "storage/ConnectionPool.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::server {

// The backend service: every operation of the protocol behind one transport-free entry point. Thread-safe; keeps
// no state between calls beyond caches that are safe to lose (rank boards, the current period, rate-limit buckets),
// so several instances may share one PostgreSQL database.
class Service {
public:
    // Migrates the schema, creates the "Tournament" statistic and seeds the rival players.
    Service(ConnectionPool& pool, const IServerClock& clock, ServiceSettings settings);

    Response Handle(const Request& request);
    bool Healthy();

    static std::string PlayFabIdOf(std::int64_t playerId);
    static std::optional<std::int64_t> PlayerIdOf(const std::string& playFabId);
    // Sign-in methods whose user id is the only credential: device and custom ids.
    static bool IsCredentialLogin(const std::string& platform);

private:
    struct Call {
        ISqlConnection& Db;
        std::int64_t Now;
        std::int64_t PlayerId;
        const Request& Source;
        const nlohmann::json& Body;
    };
    using Operation = nlohmann::json (Service::*)(Call&);
    // An operation that writes its result's JSON text itself.
    using TextOperation = std::string (Service::*)(Call&);
    struct OperationInfo {
        Operation Run;
        bool Authenticated;
        bool Login;
        TextOperation RunText = nullptr;
    };

    Response Dispatch(const Request& request);
    Response Success(const std::string& dataText) const;
    Response Failure(const ApiError& error, bool reportAsSuccess) const;
    std::int64_t Authenticate(ISqlConnection& db, const Request& request, std::int64_t now);
    // The stored key of a session ticket: its hash, bound to this title.
    std::string SessionKey(const std::string& ticket) const;
    // What storage holds for a login's user id: a keyed hash for the credential logins, the id for the others.
    std::string LoginIdKey(const std::string& platform, const std::string& userId) const;
    // Brings stored keys made by older rules up to date (login ids in clear, display-name keys of an older kind).
    void RekeyStoredKeys(ISqlConnection& db);

    // Accounts.
    nlohmann::json LoginWithAndroidDeviceId(Call& call);
    nlohmann::json LoginWithCustomId(Call& call);
    nlohmann::json Login(Call& call, const char* idField, const std::string& platform);
    nlohmann::json GetAccountInfo(Call& call);
    nlohmann::json UpdateUserTitleDisplayName(Call& call);
    nlohmann::json LinkFacebookAccount(Call& call) { return LinkProvider(call, "Facebook", "AccessToken"); }
    nlohmann::json UnlinkFacebookAccount(Call& call) { return UnlinkProvider(call, "Facebook"); }
    nlohmann::json LinkGoogleAccount(Call& call) { return LinkProvider(call, "Google", "AccessToken"); }
    nlohmann::json UnlinkGoogleAccount(Call& call) { return UnlinkProvider(call, "Google"); }
    nlohmann::json LinkApple(Call& call) { return LinkProvider(call, "Apple", "IdentityToken"); }
    nlohmann::json UnlinkApple(Call& call) { return UnlinkProvider(call, "Apple"); }
    // Links the caller to the provider user an access token of this server's identity provider names.
    nlohmann::json LinkProvider(Call& call, const std::string& provider, const char* tokenField);
    nlohmann::json UnlinkProvider(Call& call, const std::string& provider);
    nlohmann::json IdentityLogin(Call& call, const std::string& provider);
    nlohmann::json IdentityFacebook(Call& call) { return IdentityLogin(call, "Facebook"); }
    nlohmann::json IdentityGoogle(Call& call) { return IdentityLogin(call, "Google"); }
    nlohmann::json IdentityApple(Call& call) { return IdentityLogin(call, "Apple"); }
    nlohmann::json SaveProviderProgress(Call& call);
    nlohmann::json LoadProviderProgress(Call& call);

    // Statistics and leaderboards.
    nlohmann::json UpdatePlayerStatistics(Call& call);
    nlohmann::json GetPlayerStatistics(Call& call);
    std::string GetLeaderboard(Call& call);
    std::string GetLeaderboardAroundPlayer(Call& call);
    std::string Leaderboard(Call& call, RequestReader& reader, std::optional<std::int64_t> startPosition,
                            std::optional<std::int64_t> aroundPlayer);
    StatisticPeriods& StatisticNamed(const std::string& name) const;
    void GrowRivals(ISqlConnection& db, const StatisticRecord& current, std::int64_t now);

    // Profiles, friends, title data, events.
    nlohmann::json GetPlayerProfile(Call& call);
    nlohmann::json GetFriendsList(Call& call);
    nlohmann::json AddFriend(Call& call);
    nlohmann::json GetTitleData(Call& call);
    nlohmann::json WritePlayerEvent(Call& call);
    // `lastRename`: the rename counter as just read with the rank catch-up, if it was (see NameCache::Names).
    std::map<std::int64_t, protocol::PlayerProfileModel> Profiles(ISqlConnection& db, const std::vector<std::int64_t>& ids,
                                                                  const protocol::ProfileConstraints& constraints,
                                                                  std::optional<std::int64_t> lastRename = std::nullopt);

    ConnectionPool& _pool;
    const IServerClock& _clock;
    ServiceSettings _settings;
    std::map<std::string, OperationInfo> _operations;
    std::unique_ptr<StatisticPeriods> _tournament;
    LeaderboardIndex _leaderboards;
    StatisticWriteQueue _statisticWrites;
    SessionCache _sessions;
    NameCache _names;
    RivalRoster _rivals;
    std::mutex _rivalMutex;
    std::int64_t _rivalVersion = -1;
    std::int64_t _rivalSyncedAt = 0;
    std::optional<TokenSigner> _signer;
    std::string _loginKey;
    RateLimiter _loginsPerAddress;
    RateLimiter _callsPerAddress;
    RateLimiter _callsPerSession;
    std::atomic<std::uint64_t> _logins{0};
};

} // namespace twinspot::server
