#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "configs/ConfigRecords.h"
#include "progression/tournament/LeaderboardPlayer.h"

namespace twinspot {

// One row of a standings list: the competitor, his place (equal scores share a place) and his position in
// the sorted list.
struct StandingRow {
    LeaderboardPlayer player;
    std::int32_t place = 0;
    std::int32_t position = 0;
};

// The rules the tournament windows order and rank a cohort by.
namespace TournamentStandings {

// Highest score first; equal scores keep the order they came in.
std::vector<LeaderboardPlayer> SortedByScore(std::vector<LeaderboardPlayer> players);

// The standings window's rows: sorted by score, the place counting from 0 and advancing only when a score
// differs from the one before. A competitor whose id already has a row is left out and his id appended to
// `duplicates`.
std::vector<StandingRow> Build(const std::vector<LeaderboardPlayer>& players, std::vector<std::string>& duplicates);

// The finished period's list: rows while every competitor so far has a positive score and a rewarded place;
// when the player comes after that with a positive score, his own row apart.
struct Results {
    std::vector<StandingRow> rows;
    std::optional<StandingRow> own;
};
Results BuildResults(const std::vector<LeaderboardPlayer>& players, const TournamentRewardsConfig& rewards);

// The reward the player's final standing pays: looked up by his position in the sorted list (ties not
// merged). Nothing for a player absent from the list or with a score of 0.
struct FinalReward {
    std::vector<RewardItemInfo> items;
    std::int32_t rank = -1;
};
std::optional<FinalReward> RewardOfPlayer(const std::vector<LeaderboardPlayer>& players,
                                          const TournamentRewardsConfig& rewards);

} // namespace TournamentStandings
} // namespace twinspot
