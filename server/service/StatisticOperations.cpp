/*
 * Adds to player statistics and reads them back as values or as ranked pages. The one statistic
 * served is the tournament, whose current period supplies the version that writes go to and reads
 * default to. A write is validated whole, summed into a single delta and submitted to the write
 * queue, whose outcome becomes the reply. A leaderboard read first brings the rivals up to date,
 * then copies a range of entries off the rank board and finally adds profiles to them. Both
 * leaderboard calls differ only in how they choose the first position and share the rest.
 */
#include "protocol/LeaderboardRecords.h"
#include "protocol/ProtocolTime.h"
#include "protocol/StatisticRecords.h"
#include "service/LeaderboardText.h"
#include "service/RequestReader.h"
#include "service/Service.h"

#include <algorithm>
#include <limits>

namespace twinspot::server {

namespace {

constexpr std::int64_t HOUR_MILLIS = 3600 * 1000;
constexpr std::size_t MAX_STATISTICS_PER_CALL = 25;
constexpr std::size_t MAX_NAME_CHARS = 50;
constexpr std::int64_t MAX_RIVAL_SYNC_INTERVAL = 60 * 1000;
constexpr std::int64_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();

} // namespace

StatisticPeriods& Service::StatisticNamed(const std::string& name) const {
    if (name != _tournament->Name()) {
        throw ApiError(protocol::ErrorCode::InvalidParams, "Invalid input parameters",
                       {{"StatisticName", {"There is no statistic named " + name + "."}}});
    }
    return *_tournament;
}

// Writes the values the rivals should have at `now`, at most once per interval and process. Values
// are computed for a given moment, not added up, so a sync that was skipped is made good by the
// next one.
void Service::GrowRivals(ISqlConnection& db, const StatisticRecord& current, std::int64_t now) {
    if (_rivals.Players().empty()) {
        return;
    }
    // Periods are measured by the rule, so that a deployment's first (shortened) period is as lively as any other.
    const auto length = current.PeriodEnd ? _tournament->Rule().LengthMillis() : 7 * 24 * HOUR_MILLIS;
    // The start is counted back from the end, so in a shortened first period it lies before the
    // recorded PeriodStart and the rivals begin part of the way along. A statistic without an end
    // is paced as if its period were a week.
    const auto periodStart = current.PeriodEnd ? *current.PeriodEnd - length : current.PeriodStart;
    // A fiftieth of the period, held between one second and one minute: a week would give
    // 12,096,000 ms and is cut to 60,000, a one-minute period gives 1,200, and a ten-second one
    // gives 200 and is raised to 1,000.
    const auto interval = std::min(MAX_RIVAL_SYNC_INTERVAL, std::max<std::int64_t>(1000, length / 50));
    // Held through the writes as well, so callers arriving together wait and then find the sync
    // done instead of repeating it.
    const std::lock_guard lock(_rivalMutex);
    // A clock that has stepped back fails the middle test and syncs at once; without it the rivals
    // would stand still until the old time was reached again.
    if (current.Version == _rivalVersion && now >= _rivalSyncedAt && now - _rivalSyncedAt < interval) {
        return;
    }
    const auto targets = [&](std::int64_t version, std::int64_t start, std::int64_t at) {
        std::vector<std::pair<std::int64_t, std::int64_t>> values;
        values.reserve(_rivals.Players().size());
        for (const auto& rival : _rivals.Players()) {
            values.emplace_back(rival.Id, RivalRoster::ValueAt(rival, version, start, length, at));
        }
        return values;
    };
    // `_rivalVersion` starts at -1, so this also runs on the first sync after a start, when the
    // process cannot tell whether the last period was finished. Version 0 has no predecessor.
    if (current.Version != _rivalVersion && current.Version > 0 && current.PeriodEnd) {
        // The rivals finish the previous period with the values they had reached at its end.
        Storage::RaiseValues(db, current.Id, current.Version - 1,
                             targets(current.Version - 1, periodStart - length, periodStart - 1));
    }
    Storage::RaiseValues(db, current.Id, current.Version, targets(current.Version, periodStart, now));
    // Recorded only after the writes: if one throws, the old marks stay and the next call tries
    // again.
    _rivalVersion = current.Version;
    _rivalSyncedAt = now;
}

nlohmann::json Service::UpdatePlayerStatistics(Call& call) {
    RequestReader reader(call.Body);
    const auto* list = reader.ObjectList("Statistics", true, 1, MAX_STATISTICS_PER_CALL);
    std::int64_t delta = 0;
    std::optional<std::int64_t> version;
    if (list != nullptr) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            RequestReader item((*list)[i]);
            const auto name = item.Text("StatisticName", true, 1, MAX_NAME_CHARS);
            // The reader admits the whole 32-bit range and the tighter rule follows below, so that
            // -5 or, with the default limit, 5000 gets the message naming the allowed range.
            const auto value = item.Integer("Value", true, std::numeric_limits<std::int32_t>::min(), INT32_LIMIT);
            const auto itemVersion = item.Integer("Version", false, 0, std::numeric_limits<std::int64_t>::max());
            if (name && *name != _tournament->Name()) {
                item.Fail("StatisticName", "There is no statistic named " + *name + ".");
            }
            if (value && (*value < 0 || *value > _settings.MaxStatisticDelta)) {
                item.Fail("Value", "One update may add 0 to " + std::to_string(_settings.MaxStatisticDelta) + ".");
            }
            if (itemVersion && version && *itemVersion != *version) {
                item.Fail("Version", "All updates of one statistic must name the same version.");
            }
            reader.Merge("Statistics[" + std::to_string(i) + "].", item);
            // The sum cannot overflow: 25 items of at most 2,147,483,647 stay far below the 64-bit
            // limit.
            delta += value.value_or(0);
            // An item without a version keeps the one seen before: none, 7, none ends as 7, while
            // 7 followed by 8 has already been failed above.
            version = itemVersion ? itemVersion : version;
        }
    }
    std::optional<std::string> matchId;
    if (const auto* tags = reader.Object("CustomTags")) {
        RequestReader tagReader(*tags);
        matchId = tagReader.Text(protocol::MATCH_ID_TAG, false, 1, protocol::MAX_MATCH_ID_CHARS);
        reader.Merge("CustomTags.", tagReader);
    }
    // The limit holds for the sum too, or a call could pass it in pieces: with a limit of 1000,
    // two items of 600 are each valid but make 1200.
    if (reader.Ok() && delta > _settings.MaxStatisticDelta) {
        reader.Fail("Statistics", "One call may add at most " + std::to_string(_settings.MaxStatisticDelta) + ".");
    }
    reader.Finish();
    const auto current = _tournament->Current(call.Db, call.Now);
    // A client that names a version is refused once that period is over, so a late result for
    // version 6 is not counted in version 7. Without a version the delta goes to the current
    // period.
    if (version && *version < current.Version) {
        throw ApiError(protocol::ErrorCode::StatisticVersionClosedForWrites,
                       "Statistic version " + std::to_string(*version) + " is closed for writes.");
    }
    if (version && *version > current.Version) {
        throw ApiError(protocol::ErrorCode::StatisticVersionInvalid,
                       "Statistic version " + std::to_string(*version) + " does not exist.");
    }
    const auto hour = call.Now / HOUR_MILLIS;
    switch (_statisticWrites.Submit(call.Db, {current.Id, current.Version, call.PlayerId, delta, hour,
                                              _settings.MaxStatisticPerHour, matchId.value_or(std::string()),
                                              call.Now})) {
    case StatisticWriteOutcome::Applied:
    // A match already counted is answered like a fresh write, so a client repeating a call whose
    // reply it lost sees success.
    case StatisticWriteOutcome::AlreadyCounted: break;
    case StatisticWriteOutcome::Overflow:
        throw ApiError(protocol::ErrorCode::ValueAggregationOverflow, "The statistic's value would overflow.");
    case StatisticWriteOutcome::HourlyLimit: {
        // Rounded up to whole seconds so that the client does not return within the same hour:
        // with 29,500 ms left, (29,500 + 999) / 1000 gives 30, not 29.
        const auto wait = static_cast<int>(((hour + 1) * HOUR_MILLIS - call.Now + 999) / 1000);
        throw ApiError(protocol::ErrorCode::ApiClientRequestRateLimitExceeded,
                       "This player has reached the statistic allowance of this hour.")
            .WithRetryAfter(std::max(1, wait));
    }
    }
    return nlohmann::json::object();
}

nlohmann::json Service::GetPlayerStatistics(Call& call) {
    RequestReader reader(call.Body);
    const auto names = reader.TextList("StatisticNames", MAX_STATISTICS_PER_CALL, MAX_NAME_CHARS);
    reader.Finish();
    protocol::GetPlayerStatisticsResult result;
    // A list that does not name the tournament yields an empty result, not an error as in the
    // leaderboard calls.
    const bool wanted = !names || std::find(names->begin(), names->end(), _tournament->Name()) != names->end();
    if (wanted) {
        const auto current = _tournament->Current(call.Db, call.Now);
        // A player with no value in this period gets no entry rather than a zero.
        if (const auto value = Storage::Value(call.Db, current.Id, current.Version, call.PlayerId)) {
            result.Statistics.push_back({_tournament->Name(), static_cast<std::int32_t>(*value), current.Version});
        }
    }
    return result;
}

std::string Service::GetLeaderboard(Call& call) {
    RequestReader reader(call.Body);
    const auto start = reader.Integer("StartPosition", true, 0, INT32_LIMIT);
    // A missing or bad StartPosition is already noted in the reader; the 0 only carries the call
    // as far as Finish in Leaderboard, which rejects it.
    return Leaderboard(call, reader, start.value_or(0), std::nullopt);
}

std::string Service::GetLeaderboardAroundPlayer(Call& call) {
    RequestReader reader(call.Body);
    const auto playFabId = reader.Text("PlayFabId", false, 1, 32);
    auto player = call.PlayerId;
    if (playFabId) {
        const auto id = PlayerIdOf(*playFabId);
        // Only the form of the id is checked here. Whether the player exists is left to
        // Leaderboard, which can often tell from the board without a query.
        if (!id) {
            throw ApiError(protocol::ErrorCode::AccountNotFound, "User not found");
        }
        player = *id;
    }
    return Leaderboard(call, reader, std::nullopt, player);
}

// Takes over a reader from which the caller has read its own fields, reads the shared ones and
// finishes it. The callers set exactly one of `startPosition` and `aroundPlayer`.
std::string Service::Leaderboard(Call& call, RequestReader& reader, std::optional<std::int64_t> startPosition,
                                 std::optional<std::int64_t> aroundPlayer) {
    const auto name = reader.Text("StatisticName", true, 1, MAX_NAME_CHARS);
    const auto count = reader.Integer("MaxResultsCount", false, 0, protocol::MAX_LEADERBOARD_RESULTS)
                           .value_or(protocol::DEFAULT_LEADERBOARD_RESULTS);
    const bool specific = reader.Flag("UseSpecificVersion", false);
    const auto requested = reader.Integer("Version", false, 0, std::numeric_limits<std::int64_t>::max());
    const auto constraints = reader.Constraints();
    reader.Finish();
    auto& statistic = StatisticNamed(*name);
    const auto current = statistic.Current(call.Db, call.Now);
    // Both fields are needed to reach an older version: Version without the flag is ignored, and
    // the flag without Version means the current one.
    const auto version = specific && requested ? *requested : current.Version;
    if (version > current.Version) {
        throw ApiError(protocol::ErrorCode::LeaderboardVersionNotAvailable,
                       "Leaderboard version " + std::to_string(version) + " is not available.");
    }
    // Has to precede the board read, or the page would show the rivals as they were at an earlier
    // sync.
    GrowRivals(call.Db, current, call.Now);

    std::vector<RankBoard::Entry> entries;
    bool onBoard = false;
    const auto lastRename = _leaderboards.Read(call.Db, current.Id, version, [&](const RankBoard& board) {
        // Stays 0 for an `aroundPlayer` who is not on the board, so that player is shown the top
        // of it.
        auto first = static_cast<std::size_t>(startPosition.value_or(0));
        if (aroundPlayer) {
            const auto position = board.Position(*aroundPlayer);
            onBoard = position.has_value();
            if (position) {
                const auto size = static_cast<std::int64_t>(board.Size());
                const auto wanted = std::max<std::int64_t>(count, 1);
                // Centres the player, then shifts the page to stay on the board. For 10 results
                // from 100 entries, position 50 starts at 46, position 98 would start at 94 but is
                // pulled back to 90, and position 2 gives -2, raised to 0. The outer max also
                // covers a board smaller than the page.
                const auto centred = *position - (wanted - 1) / 2;
                first = static_cast<std::size_t>(std::max<std::int64_t>(0, std::min(centred, size - wanted)));
            }
        }
        board.Range(first, static_cast<std::size_t>(count), [&entries](const RankBoard::Entry& entry) {
            entries.push_back(entry);
        });
    });

    // A player on the board exists; only one who is not needs the account lookup.
    if (aroundPlayer && !onBoard && !Storage::FindPlayer(call.Db, *aroundPlayer)) {
        throw ApiError(protocol::ErrorCode::AccountNotFound, "User not found");
    }
    std::vector<std::int64_t> ids;
    ids.reserve(entries.size());
    for (const auto& entry : entries) {
        ids.push_back(entry.PlayerId);
    }
    // Each row carries a name even if the caller did not ask for one in the profile; the copy
    // leaves the real request intact for the trimming below.
    protocol::ProfileConstraints withName = constraints;
    withName.ShowDisplayName = true;
    auto profiles = Profiles(call.Db, ids, withName, lastRename);

    protocol::GetLeaderboardResult result;
    result.Version = version;
    // A closed version's reset is the one that closed it, not the current version's.
    const auto reset = version == current.Version ? current.PeriodEnd : statistic.EndOf(call.Db, version);
    if (reset) {
        result.NextReset = protocol::FormatUtc(*reset);
    }
    for (const auto& entry : entries) {
        protocol::PlayerLeaderboardEntry out;
        out.PlayFabId = PlayFabIdOf(entry.PlayerId);
        out.StatValue = static_cast<std::int32_t>(entry.Value);
        out.Position = static_cast<int>(entry.Position);
        auto& profile = profiles[entry.PlayerId];
        out.DisplayName = profile.DisplayName;
        // DisplayName is already in the row, so clearing it here affects only the profile.
        if (constraints.Any()) {
            if (!constraints.ShowDisplayName) {
                profile.DisplayName.reset();
            }
            out.Profile = profile;
        }
        result.Leaderboard.push_back(std::move(out));
    }
    return LeaderboardText(result);
}

} // namespace twinspot::server
