/*
 * Feeds lists of players to the standings functions and checks the rows, places and rewards they
 * return. Build sorts by score and gives each row both a place, shared by equal scores, and a
 * position, which is its index. BuildResults cuts that list to the rewarded places and sets the
 * player apart when he falls below them. RewardOfPlayer pays by position instead of place, so a
 * tie can display one rank and pay another. Most tests are tables of cases with the expected
 * outcome beside the input.
 */
#include "ui/tournament/TournamentStandings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace twinspot {
namespace {

LeaderboardPlayer Player(const std::string& id, std::int32_t score, bool me = false) {
    LeaderboardPlayer player;
    player.Id = id;
    player.DisplayName = "name " + id;
    player.Score = score;
    player.IsMe = me;
    return player;
}

// Three rewarded places (0, 1, 2): the ranks' lists hold one item each, the rank's number as its amount.
TournamentRewardsConfig ThreeRewardedPlaces() {
    // Rank r pays 100 * (r + 1), that is 100, 200 and 300, so the amount alone reveals which rank
    // was chosen.
    TournamentRewardsConfig config;
    for (int rank = 0; rank < 3; ++rank) {
        config.ranks.push_back({{{"Soft", 100 * (rank + 1)}}});
    }
    // Place 2 is the last rewarded one. It already has a rank of its own here, so no place borrows
    // the last rank's list.
    config.lastRewardForNextPlaces = 2;
    return config;
}

// The scores are in input order; sortedScores and places are indexed by output row, so all three
// must have the same length.
struct PlacesCase {
    std::vector<std::int32_t> scores;
    std::vector<std::int32_t> sortedScores;
    std::vector<std::int32_t> places;
};

TEST(TournamentStandingsTest, EqualScoresShareAPlaceAndTheNextScoreTakesTheNextOne) {
    // Places have no gaps after a tie: 40, 40, 30, 10, 0, 0 gives 0, 0, 1, 2, 3, 3, not 0, 0, 2.
    // Scores of 0 get a place like any other.
    const PlacesCase cases[] = {
        {{50, 50, 40}, {50, 50, 40}, {0, 0, 1}},
        {{40, 50, 50}, {50, 50, 40}, {0, 0, 1}},
        {{10, 40, 30, 40, 0, 0}, {40, 40, 30, 10, 0, 0}, {0, 0, 1, 2, 3, 3}},
        {{7}, {7}, {0}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const PlacesCase& c : cases) {
        std::vector<LeaderboardPlayer> players;
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            players.push_back(Player("p" + std::to_string(i), c.scores[i]));
        }
        std::vector<std::string> duplicates;
        const auto rows = TournamentStandings::Build(players, duplicates);
        // The sizes must match before the loop uses one index for the rows and both expected
        // lists.
        ASSERT_EQ(rows.size(), c.scores.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].player.Score, c.sortedScores[i]) << "row " << i;
            EXPECT_EQ(rows[i].place, c.places[i]) << "row " << i;
            EXPECT_EQ(rows[i].position, static_cast<std::int32_t>(i));
        }
        EXPECT_TRUE(duplicates.empty());
    }
}

TEST(TournamentStandingsTest, EqualScoresKeepTheOrderTheBackendGave) {
    std::vector<std::string> duplicates;
    const auto rows = TournamentStandings::Build({Player("a", 5), Player("b", 9), Player("c", 5), Player("d", 9)},
                                                 duplicates);
    std::string order;
    for (const auto& row : rows) {
        order += row.player.Id;
    }
    // The two 9s come first, b before d, then the two 5s, a before c, just as they stood in the
    // input.
    EXPECT_EQ(order, "bdac");
}

TEST(TournamentStandingsTest, ACompetitorListedTwiceGetsOneRowAndIsReported) {
    std::vector<std::string> duplicates;
    const auto rows =
        TournamentStandings::Build({Player("a", 30), Player("b", 20), Player("a", 30), Player("c", 20)}, duplicates);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(duplicates, std::vector<std::string>{"a"});
    // The second copy takes no place: b and c still share the place after a.
    EXPECT_EQ(rows[1].place, 1);
    EXPECT_EQ(rows[2].place, 1);
    // Positions are numbered without the dropped copy too, so c stands at 2 and not at 3.
    EXPECT_EQ(rows[2].position, 2);
}

TEST(TournamentStandingsTest, ResultsListTheRewardedPlacesAndThePlayerApartBelowThem) {
    const auto config = ThreeRewardedPlaces();
    struct ResultsCase {
        const char* name;
        std::vector<LeaderboardPlayer> players;
        std::size_t rows;
        std::optional<std::int32_t> ownPlace;
    };
    // In the tie case 90, 90, 80, 80, 70 take places 0, 0, 1, 1, 2, so five rows fit in three
    // rewarded places and the player's 5 lands on place 3. An empty ownPlace means no separate
    // row, either because the player is in the list or because his score is 0.
    const ResultsCase cases[] = {
        {"player below the rewarded places",
         {Player("a", 90), Player("b", 80), Player("c", 70), Player("d", 65), Player("me", 60, true)},
         3,
         4},
        {"player among them", {Player("a", 90), Player("me", 80, true), Player("c", 70), Player("d", 60)}, 3, {}},
        {"ties stretch the rewarded places",
         {Player("a", 90), Player("b", 90), Player("c", 80), Player("d", 80), Player("e", 70), Player("me", 5, true)},
         5,
         3},
        {"a score of 0 ends the list", {Player("a", 90), Player("b", 0), Player("me", 0, true)}, 1, {}},
        {"the player with 0 is not shown apart", {Player("a", 9), Player("b", 8), Player("c", 7), Player("me", 0, true)}, 3, {}},
    };
    for (const ResultsCase& c : cases) {
        const auto results = TournamentStandings::BuildResults(c.players, config);
        EXPECT_EQ(results.rows.size(), c.rows) << c.name;
        // Both sides must agree on presence before the values are read, since reading an empty
        // optional is undefined.
        ASSERT_EQ(results.own.has_value(), c.ownPlace.has_value()) << c.name;
        if (c.ownPlace) {
            EXPECT_TRUE(results.own->player.IsMe) << c.name;
            EXPECT_EQ(results.own->place, *c.ownPlace) << c.name;
        }
    }
}

TEST(TournamentStandingsTest, TheBoxPaysByPositionInTheSortedListTiesNotMerged) {
    const auto config = ThreeRewardedPlaces();
    struct RewardCase {
        const char* name;
        std::vector<LeaderboardPlayer> players;
        std::optional<std::int32_t> rank;
    };
    // In the tied case both players share place 0, but the player stands second in the sorted list
    // and so gets rank 1 with 200. The order of equal scores therefore decides the payout. An
    // empty rank means that no reward is returned at all.
    const RewardCase cases[] = {
        {"first", {Player("a", 10), Player("me", 50, true)}, 0},
        {"tied for first, listed second", {Player("a", 50), Player("me", 50, true)}, 1},
        {"third", {Player("a", 90), Player("b", 80), Player("me", 70, true)}, 2},
        {"past the rewarded places", {Player("a", 9), Player("b", 8), Player("c", 7), Player("me", 6, true)}, {}},
        {"a score of 0 pays nothing", {Player("me", 0, true)}, {}},
        {"not in the cohort", {Player("a", 9)}, {}},
    };
    for (const RewardCase& c : cases) {
        const auto reward = TournamentStandings::RewardOfPlayer(c.players, config);
        ASSERT_EQ(reward.has_value(), c.rank.has_value()) << c.name;
        if (c.rank) {
            EXPECT_EQ(reward->rank, *c.rank) << c.name;
            ASSERT_EQ(reward->items.size(), 1u) << c.name;
            EXPECT_EQ(reward->items[0].amount, 100 * (*c.rank + 1)) << c.name;
        }
    }
}

} // namespace
} // namespace twinspot
