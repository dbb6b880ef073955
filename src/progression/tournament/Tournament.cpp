/*
 * Runs the player's periodic score contest against the backend: a load sends the booked match
 * points, fetches the friends, asks for the running leaderboard version, then fills the score, the
 * current cohort and the previous cohort. Answers come asynchronously, so the steps are chained
 * through callbacks. Cohort ids and their versions live in the preference store and decide whether
 * a cohort is fetched again by profile or taken anew from a leaderboard. Start() must run first,
 * since it finds the rating balance and subscribes to the account and save signals.
 */
#include "progression/tournament/Tournament.h"

#include <algorithm>
#include <memory>

#include "core/log/Log.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/backend/client/PlayFabClient.h"
#include "protocol/ProtocolTime.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "userdata/PlayerProfile.h"
#include "userdata/prefs/PrefsExtensions.h"

#include <random>

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "Tournament";
constexpr const char* RATING_CURRENCY = "Rating";

// Asks for the profile parts that cohort rows are built from; without the statistics, players
// loaded by profile would all score 0.
protocol::ProfileConstraints CohortConstraints() {
    protocol::ProfileConstraints constraints;
    constraints.ShowDisplayName = true;
    constraints.ShowStatistics = true;
    constraints.ShowLinkedAccounts = true;
    return constraints;
}

// The platform user id of the first linked Facebook account, or empty.
std::string FacebookIdOf(const std::optional<protocol::PlayerProfileModel>& profile) {
    if (!profile || !profile->LinkedAccounts) {
        return {};
    }
    for (const auto& account : *profile->LinkedAccounts) {
        if (account.Platform == "Facebook") {
            return account.PlatformUserId.value_or(std::string());
        }
    }
    return {};
}

// The value of the first "Tournament" statistic of the version, or 0.
std::int32_t ScoreIn(const std::optional<std::vector<protocol::StatisticModel>>& statistics, std::int64_t version) {
    if (statistics) {
        for (const auto& statistic : *statistics) {
            // The version must match too: asked for version 4, with records of version 5 at 80 and
            // version 4 at 60, the result is 60.
            if (statistic.Name == Tournament::LEADERBOARD_NAME && statistic.Version == version) {
                return statistic.Value;
            }
        }
    }
    return 0;
}

// 128 random bits as hex: unique among all the matches of all players, whatever the game's seed.
std::string NewMatchId() {
    std::random_device device;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        auto bits = static_cast<std::uint32_t>(device());
        // Eight hex digits per 32-bit word, lowest four bits first, so 0x1A2B gives "b2a10000";
        // four words make an id of 32 characters.
        for (int digit = 0; digit < 8; ++digit) {
            id += DIGITS[bits & 0xFu];
            bits >>= 4;
        }
    }
    return id;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

UtcTime FromUnixMillis(protocol::UnixMillis millis) {
    return UtcTime(std::chrono::duration_cast<UtcTime::duration>(std::chrono::milliseconds(millis)));
}

} // namespace

Tournament::Tournament(Dependencies dependencies, float reloadCooldown, bool isDebugEnabled)
    : _d(dependencies), _reloadCooldown(reloadCooldown), _isDebugEnabled(isDebugEnabled) {}

void Tournament::Start() {
    _rating = _d.currencies.GetCurrency(RATING_CURRENCY);
    _currentFilled.Add([this](const std::vector<LeaderboardPlayer>& players) {
                      _players = players;
                      Diagnostic("Current ================");
                      for (const auto& player : players) {
                          Diagnostic(player.ToString());
                      }
                      Diagnostic("/Current ================");
                  })
        .Release();
    _completed.Add([this] { Diagnostic("Completed"); }).Release();
    _prevFilled.Add([this](const std::vector<LeaderboardPlayer>& players) {
                   Diagnostic("Last ================");
                   for (const auto& player : players) {
                       Diagnostic(player.ToString());
                   }
                   Diagnostic("/Last ================");
               })
        .Release();
    if (_d.profile != nullptr) {
        // A save makes the booked matches sendable. The unsaved list is cleared first, because
        // SendPendingScores() skips the ids in it.
        _profileSaved = _d.profile->Saved().Add([this] {
            _unsaved.clear();
            SendPendingScores();
        });
    }
    if (_d.info.AccountInfo().has_value()) {
        Load();
    }
    _accountInfo = _d.info.AccountInfoRecieved().Add([this](const protocol::UserAccountInfo&) { Load(); });
}

// The friends request must have ended before the leaderboard is asked for, because Create() marks
// friends from the list and GenerateCohort() adds them to the cohort.
void Tournament::Load() {
    SendPendingScores();
    _friends.clear();
    LoadFriends([this] { LoadCurrentLeaderboard(); });
}

void Tournament::AddScore(int points) {
    AddScoreWithCallback(points, [this] { Load(); });
}

// The callback may be empty and runs after the backend accepts the update; on failure the error is
// logged and the callback is not run. GenerateCohort() uses this rather than AddScore(), whose
// reload would start the whole chain again.
void Tournament::AddScoreWithCallback(int points, std::function<void()> callback) {
    protocol::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({LEADERBOARD_NAME, points, std::nullopt});
    _d.client.Call<nlohmann::json>(
        "UpdatePlayerStatistics", request,
        _guard.Guard([this, points, callback = std::move(callback)](const nlohmann::json&) {
            Diagnostic("Score updated to " + std::to_string(points));
            if (callback) {
                callback();
            }
        }),
        _guard.Guard([this](const PlayFabError& error) { LogError("UpdatePlayerStatistics", error); }));
}

// Holds the match id in _unsaved until the profile reports a save, so the points are not posted
// before their record is kept. The rating rises at once; LoadScore() later sets it to the backend
// score plus the pending points, so the match stays visible without being added twice.
void Tournament::AddMatchScore(std::int32_t points) {
    PendingScoresData* pending = Pending();
    if (pending == nullptr) {
        AddScore(points);
        return;
    }
    const std::string matchId = NewMatchId();
    pending->Add(matchId, points);
    _unsaved.push_back(matchId);
    if (_rating) {
        _rating->Earn(static_cast<float>(points));
    }
}

void Tournament::SendPendingScores() {
    PendingScoresData* pending = Pending();
    if (pending == nullptr || !_d.info.AccountInfo().has_value()) {
        return;
    }
    // A copy: an answer may change the list while it is walked.
    const auto entries = pending->List();
    for (const auto& entry : entries) {
        // An id in _sending already has a post under way, and overlapping loads would otherwise
        // post it again.
        if (!Contains(_unsaved, entry.MatchId) && !Contains(_sending, entry.MatchId)) {
            PostMatch(entry.MatchId, entry.Points);
        }
    }
}

void Tournament::PostMatch(const std::string& matchId, std::int32_t points) {
    _sending.push_back(matchId);
    protocol::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({LEADERBOARD_NAME, points, std::nullopt});
    // The tag lets the backend recognise a repeated post of the same match, as happens when an
    // answer is lost and the entry is sent again.
    request.CustomTags = std::map<std::string, std::string>{{protocol::MATCH_ID_TAG, matchId}};
    const auto finished = [this, matchId] { std::erase(_sending, matchId); };
    _d.client.Call<nlohmann::json>(
        "UpdatePlayerStatistics", request,
        _guard.Guard([this, matchId, points, finished](const nlohmann::json&) {
            // The order matters: the entry leaves the record before Load(), which would otherwise
            // post the match again and have LoadScore() add its points to a backend score that
            // already includes them.
            finished();
            Diagnostic("Score of match " + matchId + " counted: " + std::to_string(points));
            if (PendingScoresData* list = Pending()) {
                list->Remove(matchId);
            }
            Load();
        }),
        _guard.Guard([this, finished](const PlayFabError& error) {
            // Kept in the record: sent again with the next load or start.
            finished();
            LogError("UpdatePlayerStatistics", error);
        }));
}

PendingScoresData* Tournament::Pending() const {
    return _d.profile != nullptr ? &_d.profile->Data().PendingScores : nullptr;
}

std::int64_t Tournament::PendingPoints() const {
    const PendingScoresData* pending = Pending();
    return pending != nullptr ? pending->TotalPoints() : 0;
}

void Tournament::TryReloadTimed() {
    const double now = _d.clock.Time();
    // The cooldown must be exceeded, not just reached: with a cooldown of 30 and a last reload at
    // 100, a call at 130 does nothing and one at 131 loads. Loads started elsewhere do not move
    // the timestamp.
    if (now - _lastReloadTimestamp > static_cast<double>(_reloadCooldown)) {
        _lastReloadTimestamp = now;
        Load();
    }
}

// Defaults to viewed, so a player without a stored flag is shown no completion;
// LoadCurrentCohort() clears the flag when the period after the stored one begins.
bool Tournament::IsViewed() const { return PrefsExtensions::GetBool(_d.prefs, COMPLETION_VIEWED_PREFS, true); }

void Tournament::SetIsViewed(bool viewed) { PrefsExtensions::SetBool(_d.prefs, COMPLETION_VIEWED_PREFS, viewed); }

// The continuation runs on failure too: the leaderboards still load, with no friends to mark or
// add.
void Tournament::LoadFriends(std::function<void()> then) {
    protocol::GetFriendsListRequest request;
    request.IncludeFacebookFriends = true;
    _d.client.Call<protocol::GetFriendsListResult>(
        "GetFriendsList", request,
        _guard.Guard([this, then](const protocol::GetFriendsListResult& result) {
            for (const auto& friendInfo : result.Friends) {
                _friends.push_back(friendInfo.FriendPlayFabId);
            }
            then();
        }),
        _guard.Guard([this, then](const PlayFabError& error) {
            then();
            LogError("GetFriendsList", error);
        }));
}

// Takes just the version and the reset time from the answer; the entries are not used. The version
// selects the period in the three loads that follow.
void Tournament::LoadCurrentLeaderboard() {
    protocol::LeaderboardRequest request;
    request.StatisticName = LEADERBOARD_NAME;
    request.StartPosition = 0;
    request.MaxResultsCount = 20;
    request.Constraints = CohortConstraints();
    _d.client.Call<protocol::GetLeaderboardResult>(
        "GetLeaderboard", request,
        _guard.Guard([this](const protocol::GetLeaderboardResult& result) {
            const std::int64_t version = result.Version;
            Diagnostic("Current active leaderboard version: " + std::to_string(version));
            LoadScore(version);
            std::optional<protocol::UnixMillis> reset;
            if (result.NextReset) {
                reset = protocol::ParseUtc(*result.NextReset);
            }
            // A missing reset time becomes the latest possible time. The current cohort goes
            // before the previous one: when a period has just ended, LoadCurrentCohort() moves the
            // stored ids to the previous slot before it returns, and LoadPrevCohort() reads that
            // slot.
            LoadCurrentCohort(version, reset ? FromUnixMillis(*reset) : UtcTime::max());
            LoadPrevCohort(version);
        }),
        _guard.Guard([this](const PlayFabError& error) { LogError("GetLeaderboard", error); }));
}

void Tournament::LoadScore(std::int64_t version) {
    protocol::GetPlayerStatisticsRequest request;
    request.StatisticNames = std::vector<std::string>{LEADERBOARD_NAME};
    _d.client.Call<protocol::GetPlayerStatisticsResult>(
        "GetPlayerStatistics", request,
        _guard.Guard([this, version](const protocol::GetPlayerStatisticsResult& result) {
            std::int32_t score = 0;
            for (const auto& statistic : result.Statistics) {
                if (statistic.Version == version) {
                    score = statistic.Value;
                    break;
                }
            }
            // The backend's score, and the points of won matches it has not counted yet.
            if (_rating) {
                // For example, a backend score of 120 with 30 points pending shows as 150.
                _rating->Set(static_cast<float>(score + PendingPoints()));
            }
        }),
        _guard.Guard([this](const PlayFabError& error) { LogError("GetPlayerStatistics", error); }));
}

// Reuses the stored cohort when it belongs to this version and is full, so the competitors stay
// the same through the period. A smaller one, say 30 ids, is generated again on the next load and
// can grow as more players enter.
void Tournament::LoadCurrentCohort(std::int64_t version, UtcTime nextReset) {
    _nextReset = nextReset;
    const std::int64_t stored = _d.prefs.GetInt(LAST_USED_LEADERBOARD_VERSION_PREFS, -1);
    const auto ids = PrefsExtensions::GetStringArray(_d.prefs, LAST_GENERATED_COHORT_PREFS);
    if (stored == version && ids.size() >= static_cast<std::size_t>(COHORT_SIZE)) {
        LoadProfiles(ids, stored, [this](Cohort cohort) { DeliverCurrent(cohort); });
        return;
    }
    // The test against -1 keeps a first run out: in version 0 the difference to -1 is also 1.
    // Stored 4 with version 5 moves the cohort to the previous slot; stored 4 with version 7 does
    // not, and LoadPrevCohort() then works for version 6.
    if (stored != version && stored != -1 && version - stored == 1) {
        // The very next period has begun: the stored cohort's final standings are shown once.
        _d.prefs.SetInt(PREV_USED_LEADERBOARD_VERSION_PREFS, static_cast<std::int32_t>(stored));
        PrefsExtensions::SetStringArray(_d.prefs, PREV_GENERATED_COHORT_PREFS, ids);
        SetIsViewed(false);
    }
    GenerateCohort(version, [this, version](Cohort cohort) {
        // Version and ids are written after the cohort has arrived; if the leaderboard request
        // fails, the old values stay and the next load tries again.
        _d.prefs.SetInt(LAST_USED_LEADERBOARD_VERSION_PREFS, static_cast<std::int32_t>(version));
        std::vector<std::string> cohortIds;
        for (const auto& player : cohort) {
            cohortIds.push_back(player.Id);
        }
        PrefsExtensions::SetStringArray(_d.prefs, LAST_GENERATED_COHORT_PREFS, cohortIds);
        DeliverCurrent(cohort);
    });
}

void Tournament::GenerateCohort(std::int64_t version, CohortHandler done) {
    // Posting 0 points enters the player into the period's leaderboard.
    AddScoreWithCallback(0, [this, version, done = std::move(done)] {
        protocol::LeaderboardRequest request;
        request.StatisticName = LEADERBOARD_NAME;
        // The limit holds for the players around this one; friends come on top, so 50 neighbours
        // and 3 friends outside them give 53.
        request.MaxResultsCount = COHORT_SIZE;
        request.Version = version;
        request.Constraints = CohortConstraints();
        _d.client.Call<protocol::GetLeaderboardResult>(
            "GetLeaderboardAroundPlayer", request,
            _guard.Guard([this, version, done](const protocol::GetLeaderboardResult& result) {
                auto cohort = std::make_shared<Cohort>();
                for (const auto& entry : result.Leaderboard) {
                    cohort->push_back(FromEntry(entry));
                }
                // Friends come by profile with their score for this version, 0 if they have none,
                // and are skipped if the neighbour list already holds them.
                LoadProfiles(_friends, version, [cohort, done](Cohort friends) {
                    for (auto& friendPlayer : friends) {
                        const bool listed = std::any_of(cohort->begin(), cohort->end(), [&](const LeaderboardPlayer& p) {
                            return p.Id == friendPlayer.Id;
                        });
                        if (!listed) {
                            cohort->push_back(std::move(friendPlayer));
                        }
                    }
                    done(std::move(*cohort));
                });
            }),
            _guard.Guard([this](const PlayFabError& error) { LogError("GetLeaderboardAroundPlayer", error); }));
    });
}

// Sends one request per id and calls done after the last answer; the players stand in the order
// their answers came, not in the order of ids or by score.
void Tournament::LoadProfiles(const std::vector<std::string>& ids, std::int64_t version, CohortHandler done) {
    if (ids.empty()) {
        done({});
        return;
    }
    struct Gathering {
        std::size_t expected = 0;
        std::size_t answers = 0;
        Cohort players;
        CohortHandler done;
    };
    auto gathering = std::make_shared<Gathering>();
    gathering->expected = ids.size();
    gathering->done = std::move(done);
    // Failures count as answers too, so one lost profile does not hold up the cohort: with 3 ids
    // and one error, done gets 2 players. The callbacks share ownership of the counter, which
    // outlives this call.
    auto answered = [gathering] {
        if (++gathering->answers == gathering->expected) {
            gathering->done(std::move(gathering->players));
        }
    };
    for (const auto& id : ids) {
        protocol::GetPlayerProfileRequest request;
        request.PlayFabId = id;
        request.Constraints = CohortConstraints();
        _d.client.Call<protocol::GetPlayerProfileResult>(
            "GetPlayerProfile", request,
            _guard.Guard([this, version, gathering, answered](const protocol::GetPlayerProfileResult& result) {
                const auto& profile = result.PlayerProfile;
                gathering->players.push_back(Create(profile.PlayerId, profile.DisplayName.value_or(std::string()),
                                                    ScoreIn(profile.Statistics, version), FacebookIdOf(profile)));
                answered();
            }),
            _guard.Guard([this, answered](const PlayFabError& error) {
                LogError("GetPlayerProfile", error);
                answered();
            }));
    }
}

void Tournament::LoadPrevCohort(std::int64_t version) {
    const std::int64_t previous = _d.prefs.GetInt(PREV_USED_LEADERBOARD_VERSION_PREFS, -1);
    const auto ids = PrefsExtensions::GetStringArray(_d.prefs, PREV_GENERATED_COHORT_PREFS);
    // In version 0 with nothing stored the difference to -1 is 1 as well; the empty id list sends
    // that case on to the next test, which delivers an empty cohort.
    if (version - previous == 1 && !ids.empty()) {
        Diagnostic("Try load prev cohort");
        LoadProfiles(ids, previous, [this, version](Cohort cohort) { DeliverPrev(cohort, version); });
        return;
    }
    if (version - 1 < 0) {
        DeliverPrev({}, version);
        return;
    }
    Diagnostic("Try generate prev cohort by version " + std::to_string(version - 1));
    protocol::LeaderboardRequest request;
    request.StatisticName = LEADERBOARD_NAME;
    request.StartPosition = 0;
    request.MaxResultsCount = COHORT_SIZE;
    request.Version = version - 1;
    request.Constraints = CohortConstraints();
    _d.client.Call<protocol::GetLeaderboardResult>(
        "GetLeaderboard", request,
        _guard.Guard([this, version](const protocol::GetLeaderboardResult& result) {
            Cohort cohort;
            std::vector<std::string> cohortIds;
            for (const auto& entry : result.Leaderboard) {
                cohort.push_back(FromEntry(entry));
                cohortIds.push_back(entry.PlayFabId);
            }
            // Stored so that later loads in this period fetch the same players by profile, through
            // the first branch.
            _d.prefs.SetInt(PREV_USED_LEADERBOARD_VERSION_PREFS, static_cast<std::int32_t>(version - 1));
            PrefsExtensions::SetStringArray(_d.prefs, PREV_GENERATED_COHORT_PREFS, cohortIds);
            DeliverPrev(cohort, version);
        }),
        _guard.Guard([this](const PlayFabError& error) { LogError("GetLeaderboard", error); }));
}

void Tournament::DeliverCurrent(const Cohort& cohort) {
    _currentFilled.Invoke(cohort);
    // Cleared first, so a cohort without the player leaves no entry from an earlier one.
    _me.reset();
    for (const auto& player : cohort) {
        if (player.IsMe) {
            _me = player;
            break;
        }
    }
}

// Stores the cohort before the events, so a listener that calls PrevPlayers() sees the new
// standings, and checks for completion last, when they have been delivered.
void Tournament::DeliverPrev(const Cohort& cohort, std::int64_t version) {
    _prevPlayers = cohort;
    _prevFilled.Invoke(cohort);
    CheckCompletion(version);
}

// The version is that of the running period, not the ended one. The flag stays unviewed until the
// player leaves the window, so without the remembered version a reload before then would announce
// the completion again.
void Tournament::CheckCompletion(std::int64_t version) {
    if (!IsViewed() && _completionAnnounced != version) {
        _completionAnnounced = version;
        _completed.Invoke();
    }
}

LeaderboardPlayer Tournament::Create(const std::string& id, const std::string& displayName, std::int32_t score,
                                     const std::string& facebook) const {
    LeaderboardPlayer player;
    player.Id = id;
    player.DisplayName = displayName;
    player.Score = score;
    player.Facebook = facebook;
    player.IsFriend = std::find(_friends.begin(), _friends.end(), id) != _friends.end();
    player.IsMe = id == _d.login.PlayerPlayfabId();
    return player;
}

LeaderboardPlayer Tournament::FromEntry(const protocol::PlayerLeaderboardEntry& entry) const {
    return Create(entry.PlayFabId, entry.DisplayName.value_or(std::string()), entry.StatValue,
                  FacebookIdOf(entry.Profile));
}

void Tournament::Diagnostic(const std::string& message) const {
    if (_isDebugEnabled) {
        Log::Info(LOG_COMPONENT, message);
    }
}

void Tournament::LogError(const std::string& operation, const PlayFabError& error) const {
    Log::Error(LOG_COMPONENT, error.GenerateErrorReport(operation));
}

} // namespace twinspot
