// The packaged level balance and bot values against a typical player, played with the game's own bot
// model: the player finds a difference every 5 s on average (gamma-distributed gaps, one in ten followed
// by a 3 s miss); bots ask the model once per second; a round ends when anyone clears it and its lowest
// scorer leaves (scores approximated by differences found, a tie counts against the player).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

#include "CataloguePlan.h"
#include "ConfigWriter.h"
#include "ContentFixture.h"
#include "Theme.h"
#include "configs/GameConfigWrapper.h"
#include "configs/RemoteConfigController.h"
#include "gameplay/bots/BotConfiguration.h"

namespace twinspot::content {
namespace {

using testing::ReadFile;
using testing::TempFolder;

constexpr double PLAYER_SECONDS_PER_FIND = 5.0;
constexpr double MISS_CHANCE = 0.1;
constexpr double MISS_SECONDS = 3.0;
constexpr int PLAYS_PER_LEVEL = 150;

// Plays whole levels with one random generator that runs on from play to play. The fixed seed
// makes a run repeatable with the same standard library, but adding or reordering draws changes
// every later result.
class Simulation {
public:
    explicit Simulation(const BotConfiguration& bots) : _bots(bots) {}

    bool PlayerWins(const LevelBalanceInfo& level) {
        std::vector<int> difficulties;
        for (int d = level.minDifficulty; d <= level.maxDifficulty; ++d) {
            difficulties.push_back(d);
        }
        // Shuffling deals each difficulty once before any is repeated. For difficulties 2 to 4 and
        // five rounds, the first three bots get 2, 3 and 4 in random order and the last two are
        // drawn freely from that range.
        std::shuffle(difficulties.begin(), difficulties.end(), _random);
        std::vector<int> bots;
        // One bot per round: each round the player survives removes one, so a three-round level is
        // played against three bots, then two, then one.
        for (std::size_t i = 0; i < level.rounds.size(); ++i) {
            bots.push_back(i < difficulties.size()
                               ? difficulties[i]
                               : std::uniform_int_distribution<int>(level.minDifficulty, level.maxDifficulty)(_random));
        }
        for (const RoundInfo& round : level.rounds) {
            if (!PlayRound(round, bots)) {
                return false;
            }
        }
        return true;
    }

private:
    struct BotState {
        int found = 0;
        int sinceFind = 0;
    };

    // Plays one round; false when the player is the lowest scorer. The lowest bot leaves otherwise.
    bool PlayRound(const RoundInfo& round, std::vector<int>& bots) {
        const int total = round.differenceCount * round.pictureCount;
        std::vector<double> playerFinds;
        double at = 0.0;
        // Shape 4 and scale 1.25 give a mean of 5 s with a standard deviation of 2.5 s, so very
        // short and very long gaps are rare.
        std::gamma_distribution<double> gap(4.0, PLAYER_SECONDS_PER_FIND / 4.0);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int k = 0; k < total; ++k) {
            // The miss time is added to the gap before this find, so it delays all later finds
            // too.
            at += gap(_random) + (unit(_random) < MISS_CHANCE ? MISS_SECONDS : 0.0);
            playerFinds.push_back(at);
        }
        std::vector<BotState> state(bots.size());
        // Play goes on past the round's time until somebody clears it; the limit only keeps the
        // loop finite. A round of 100 s stops after 600 s at the latest.
        for (int t = 1; t <= 3 * round.time + 300; ++t) {
            const auto player = static_cast<int>(std::count_if(playerFinds.begin(), playerFinds.end(),
                                                               [t](double find) { return find <= t; }));
            // Checked before the bots move, so the player wins when both would finish in the same
            // second.
            if (player >= total) {
                break;
            }
            bool botCleared = false;
            for (std::size_t i = 0; i < bots.size(); ++i) {
                BotState& s = state[i];
                // Raised before the model is asked, so it is at least 1, even in the second right
                // after a find.
                ++s.sinceFind;
                float pure = 0.0f;
                const float chance = _bots.CalculateChance(static_cast<float>(t), static_cast<float>(round.time),
                                                           s.found, player, total, static_cast<float>(s.sinceFind),
                                                           static_cast<BotDifficulty>(bots[i]), pure);
                // The draw lies in [0, 1), so a chance of 1 or more is a certain find.
                if (static_cast<double>(chance) >= unit(_random)) {
                    ++s.found;
                    s.sinceFind = 0;
                    // The loop does not stop here: the remaining bots still get their turn in this
                    // second, and the scores are compared only after that.
                    botCleared = botCleared || s.found >= total;
                }
            }
            if (botCleared) {
                const int lowest = std::min_element(state.begin(), state.end(), [](auto& a, auto& b) {
                                       return a.found < b.found;
                                   })->found;
                // With bots at 20 and 14, a player at 14 loses the tie and is out, while one at 15
                // stays and the bot at 14 leaves.
                if (player <= lowest) {
                    return false;
                }
                break;
            }
        }
        const auto lowest = std::min_element(state.begin(), state.end(),
                                             [](auto& a, auto& b) { return a.found < b.found; });
        // The position in the state list is also the position in the bot list, as both have the
        // same order and length. On a tie the first of the lowest bots goes.
        bots.erase(bots.begin() + (lowest - state.begin()));
        return true;
    }

    const BotConfiguration& _bots;
    std::mt19937 _random{1};
};

TEST(BotBalance, TypicalPlayerWinsMostEarlyLevelsAndAboutHalfOfTheLaterOnes) {
    TempFolder folder;
    std::ostringstream err;
    // The configuration is written out and read back from its files, so the balance is judged on
    // what the writer really produces.
    ASSERT_TRUE(ConfigWriter(folder.Path(), PlanCatalogue(MIN_CATALOGUE, AllThemes().size())).Write(err)) << err.str();
    // Static, so a value set by another test in the same process would still be there when the
    // bots are read.
    RemoteConfigController::BotRemoteConfig.reset();
    std::string error;
    const auto bots = BotConfiguration::FromJson(ReadFile(folder.Path() / ConfigWriter::BOT_CONFIGURATION_FILE),
                                                 nullptr, error);
    ASSERT_NE(bots, nullptr) << error;
    GameConfigWrapper config;
    ASSERT_TRUE(config.SetLevelsConfigFromJson(ReadFile(folder.Path() / "config/Levels.json")));
    const auto& levels = config.LevelsConfig.levels;
    // The loop below indexes levels 1 to 39 without further checks.
    ASSERT_GE(levels.size(), 40U);

    Simulation simulation(*bots);
    std::vector<double> wins;
    // Level 0 is the tutorial, played without a racing bot.
    for (std::size_t i = 1; i < 40; ++i) {
        int won = 0;
        for (int play = 0; play < PLAYS_PER_LEVEL; ++play) {
            won += simulation.PlayerWins(levels[i]) ? 1 : 0;
        }
        wins.push_back(static_cast<double>(won) / PLAYS_PER_LEVEL);
    }
    // Takes level numbers with both ends included. Level 1 sits at index 0, so mean(10, 19)
    // averages the ten entries 9 to 18.
    auto mean = [&](std::size_t from, std::size_t to) {
        return std::accumulate(wins.begin() + static_cast<std::ptrdiff_t>(from - 1),
                               wins.begin() + static_cast<std::ptrdiff_t>(to), 0.0) /
               static_cast<double>(to - from + 1);
    };
    std::ostringstream table;
    for (std::size_t i = 0; i < wins.size(); ++i) {
        table << (i + 1) << ":" << wins[i] << " ";
    }
    // Adds the win rate of every level to the message of any expectation that fails below.
    SCOPED_TRACE(table.str());
    EXPECT_GE(mean(1, 9), 0.85);
    EXPECT_GT(mean(10, 19), mean(30, 39)) << "later levels are harder";
    EXPECT_GE(mean(20, 39), 0.35);
    EXPECT_LE(mean(20, 39), 0.65);
}

} // namespace
} // namespace twinspot::content
