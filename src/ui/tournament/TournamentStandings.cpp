/*
 * Orders a cohort by score and derives what the tournament windows list and pay. The calculations
 * start from the same stable sort, so competitors with equal scores stand in the same order in
 * each. Build and BuildResults rank by place, which ties share, while RewardOfPlayer goes by
 * index.
 */
#include "ui/tournament/TournamentStandings.h"

#include <algorithm>
#include <set>

namespace twinspot::TournamentStandings {

std::vector<LeaderboardPlayer> SortedByScore(std::vector<LeaderboardPlayer> players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const LeaderboardPlayer& a, const LeaderboardPlayer& b) { return a.Score > b.Score; });
    return players;
}

std::vector<StandingRow> Build(const std::vector<LeaderboardPlayer>& players, std::vector<std::string>& duplicates) {
    std::vector<StandingRow> rows;
    std::set<std::string> ids;
    std::int32_t place = 0;
    for (const LeaderboardPlayer& player : SortedByScore(players)) {
        // The list is already sorted, so of several entries with one id the best score stays.
        // Skipping before the place step means a dropped entry does not move the places.
        if (!ids.insert(player.Id).second) {
            duplicates.push_back(player.Id);
            continue;
        }
        // Scores 50, 50, 30 get places 0, 0, 1 and positions 0, 1, 2.
        if (!rows.empty() && player.Score != rows.back().player.Score) {
            ++place;
        }
        rows.push_back({player, place, static_cast<std::int32_t>(rows.size())});
    }
    return rows;
}

Results BuildResults(const std::vector<LeaderboardPlayer>& players, const TournamentRewardsConfig& rewards) {
    Results results;
    const std::vector<LeaderboardPlayer> sorted = SortedByScore(players);
    std::int32_t place = 0;
    bool listing = true;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const LeaderboardPlayer& player = sorted[i];
        if (i > 0 && player.Score != sorted[i - 1].Score) {
            ++place;
        }
        const StandingRow row{player, place, static_cast<std::int32_t>(i)};
        std::int32_t rank = -1;
        if (listing && player.Score > 0 && rewards.GetRewardByPlace(place, rank) != nullptr) {
            results.rows.push_back(row);
            continue;
        }
        // Listing does not resume after the first miss; the loop then only looks for the player.
        // With rewards for places 0 and 1 and scores 90, 80, 80, 40, three rows are listed, and a
        // player at 40 becomes own with place 2 and position 3.
        listing = false;
        if (player.IsMe && player.Score > 0) {
            results.own = row;
            break;
        }
    }
    return results;
}

std::optional<FinalReward> RewardOfPlayer(const std::vector<LeaderboardPlayer>& players,
                                          const TournamentRewardsConfig& rewards) {
    const std::vector<LeaderboardPlayer> sorted = SortedByScore(players);
    const auto me = std::find_if(sorted.begin(), sorted.end(), [](const LeaderboardPlayer& p) { return p.IsMe; });
    if (me == sorted.end() || me->Score <= 0) {
        return std::nullopt;
    }
    FinalReward reward;
    // Of two competitors tied at the top, the second is looked up with 1, not 0.
    const auto* items = rewards.GetRewardByPlace(static_cast<std::int32_t>(me - sorted.begin()), reward.rank);
    if (items == nullptr || items->empty()) {
        return std::nullopt;
    }
    reward.items = *items;
    return reward;
}

} // namespace twinspot::TournamentStandings
