#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"
#include "core/time/IClock.h"
#include "core/time/IUtcClock.h"
#include "protocol/LeaderboardRecords.h"
#include "progression/tournament/LeaderboardPlayer.h"

namespace twinspot {

class Currency;
class CurrencyManager;
class PlayFabClient;
class PlayFabInfo;
class PlayFabLogin;
class PlayerPrefs;
class PlayerProfile;
class PendingScoresData;
struct PlayFabError;

// The periodic tournament on the backend statistic "Tournament". Each player sees a cohort of up to 50
// competitors: the players around him when he first entered the period, plus his friends. The cohort's
// ids are kept in the preference store for the whole period; when a period ends, the last cohort becomes
// the previous one, whose final standings are shown once.
class Tournament {
public:
    static constexpr const char* LEADERBOARD_NAME = "Tournament";
    static constexpr int COHORT_SIZE = 50;
    static constexpr const char* LAST_USED_LEADERBOARD_VERSION_PREFS = "current_leaderboard_version";
    static constexpr const char* LAST_GENERATED_COHORT_PREFS = "current_saved_cohort";
    static constexpr const char* PREV_USED_LEADERBOARD_VERSION_PREFS = "prev_leaderboard_version";
    static constexpr const char* PREV_GENERATED_COHORT_PREFS = "prev_saved_cohort";
    static constexpr const char* COMPLETION_VIEWED_PREFS = "completion_window_viewed";

    struct Dependencies {
        PlayFabClient& client;
        PlayFabLogin& login;
        PlayFabInfo& info;
        PlayerPrefs& prefs;
        CurrencyManager& currencies;
        const IClock& clock;
        // Where a won match's points wait until the backend has counted them; without it AddMatchScore
        // posts at once.
        PlayerProfile* profile = nullptr;
    };

    Tournament(Dependencies dependencies, float reloadCooldown, bool isDebugEnabled);
    Tournament(const Tournament&) = delete;
    Tournament& operator=(const Tournament&) = delete;

    void Start();
    void Load();
    void AddScore(int points);
    void AddScoreWithCallback(int points, std::function<void()> callback);
    // The points of a won match: booked in the player's record under a new match id (the rating shows
    // them at once) and sent once that record is saved, again after every start until the backend has
    // counted them; the backend counts a match id once.
    void AddMatchScore(std::int32_t points);
    // Sends every booked match that is saved and not under way.
    void SendPendingScores();
    void TryReloadTimed();

    bool IsViewed() const;
    void SetIsViewed(bool viewed);
    void HandleExit() { SetIsViewed(true); }

    UtcTime NextReset() const { return _nextReset; }
    const std::optional<LeaderboardPlayer>& Me() const { return _me; }
    const std::vector<LeaderboardPlayer>& Players() const { return _players; }
    // The previous period's cohort as last delivered; none before the first delivery (screens that start
    // later catch up with it).
    const std::optional<std::vector<LeaderboardPlayer>>& PrevPlayers() const { return _prevPlayers; }

    Event<const std::vector<LeaderboardPlayer>&>::Sink CurrentFilled() { return _currentFilled; }
    Event<const std::vector<LeaderboardPlayer>&>::Sink PrevFilled() { return _prevFilled; }
    Event<>::Sink Completed() { return _completed; }

private:
    using Cohort = std::vector<LeaderboardPlayer>;
    using CohortHandler = std::function<void(Cohort)>;

    void LoadFriends(std::function<void()> then);
    void LoadCurrentLeaderboard();
    void LoadScore(std::int64_t version);
    void LoadCurrentCohort(std::int64_t version, UtcTime nextReset);
    void GenerateCohort(std::int64_t version, CohortHandler done);
    void LoadProfiles(const std::vector<std::string>& ids, std::int64_t version, CohortHandler done);
    void LoadPrevCohort(std::int64_t version);
    void DeliverCurrent(const Cohort& cohort);
    void DeliverPrev(const Cohort& cohort, std::int64_t version);
    void CheckCompletion(std::int64_t version);
    PendingScoresData* Pending() const;
    std::int64_t PendingPoints() const;
    void PostMatch(const std::string& matchId, std::int32_t points);
    LeaderboardPlayer Create(const std::string& id, const std::string& displayName, std::int32_t score,
                             const std::string& facebook) const;
    LeaderboardPlayer FromEntry(const protocol::PlayerLeaderboardEntry& entry) const;
    void Diagnostic(const std::string& message) const;
    void LogError(const std::string& operation, const PlayFabError& error) const;

    Dependencies _d;
    float _reloadCooldown;
    bool _isDebugEnabled;
    double _lastReloadTimestamp = 0.0;
    Currency* _rating = nullptr;
    std::vector<std::string> _friends;
    UtcTime _nextReset{};
    std::optional<LeaderboardPlayer> _me;
    std::vector<LeaderboardPlayer> _players;
    std::optional<std::vector<LeaderboardPlayer>> _prevPlayers;
    Event<const std::vector<LeaderboardPlayer>&> _currentFilled;
    Event<const std::vector<LeaderboardPlayer>&> _prevFilled;
    Event<> _completed;
    // The period whose completion was announced in this run: reloads that overlap announce it once.
    std::optional<std::int64_t> _completionAnnounced;
    // Matches booked since the last save (not yet safe to send) and matches whose post is under way.
    std::vector<std::string> _unsaved;
    std::vector<std::string> _sending;
    AliveGuard _guard;
    Connection _accountInfo;
    Connection _profileSaved;
};

} // namespace twinspot
