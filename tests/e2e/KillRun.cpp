// A whole play-through (a won match, a booster bought with coins, a lost match) killed with SIGKILL at
// random moments (seeded), each kill followed by a restart and a check of what survived: the level
// completions and the coins agree, the tournament score on the (embedded) backend is what the finished
// wins earned, each counted once, and no temporary file is left. Several play-throughs run in parallel.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "Process.h"

namespace twinspot {
namespace {

using Clock = std::chrono::steady_clock;
using test::Game;

struct Phase {
    const char* name;
    const char* options;
    const char* script;
};

// The golden runs' scripts, each from a map with nothing over it: the first level won, a booster bought with
// coins in a level without tries, a level lost to the bots.
const Phase PHASES[] = {
    {"win", "",
     "wait 1.5\nclick PlayButton\nframes 10\nclick HudPlayButton\n"
     "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\nwait 12\nclick WinTapArea\nwait 4\nquit\n"},
    {"booster", "--level 2",
     "wait 1\ntapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\nwait 7\ntapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\n"
     "wait 7\ntapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\nclick BuyAimNoTryButton\nframes 60\ntapdiff 1\n"
     "frames 10\nquit\n"},
    {"loss", "--level 3", "wait 90\nclick FailTapArea\nwait 4\nquit\n"},
};
// A restart that reaches the map (where the tournament sends what waits) and quits.
const char* RESTART = "wait 1.5\nclick PlayButton\nframes 30\nquit\n";
// The first start of a play-through, never killed: it collects the day's reward that greets a new player on
// the map, so that the phases find the map bare.
const char* FIRST_START = "wait 1.5\nclick PlayButton\nwait 2\nclick DailyRewardTapArea\nwait 3\nquit\n";

// The sum of the "Tournament" values of the player (not of the seeded rivals), over all periods.
std::optional<long long> BackendScore(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<long long> total;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT COALESCE(SUM(v.value), 0) FROM statistic_values v JOIN players p ON p.id = v.player_id "
                           "WHERE p.is_rival = 0",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        total = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return total;
}

struct Outcome {
    int kills = 0;
    int laps = 0;
    std::vector<std::string> failures;
};

// What a finished lap of the play-through leaves, measured once without kills.
struct Reference {
    double seconds[std::size(PHASES)] = {};
    float coinsAfterWin = 0.0f;
    float coinsAfterBooster = 0.0f;
    float startCoins = 0.0f;
    long long winPoints = 0;
};

float Coins(const nlohmann::json& save) {
    for (const auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == "Soft") {
            return resource["Value"].get<float>();
        }
    }
    return 0.0f;
}

// Starts an hour of unlimited energy in the record, when there is one (no game runs meanwhile), and marks the
// day's reward as collected now, so that a lap that runs past midnight still finds the map bare.
void GiveUnlimitedEnergyAndTodaysReward(const std::filesystem::path& data) {
    const auto file = data / "save.data";
    if (!std::filesystem::exists(file)) {
        return;
    }
    auto save = nlohmann::json::parse(test::ReadText(file), nullptr, false);
    if (save.is_discarded()) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    save["PlayerResources"]["InfinityEnergyStartTimestamp"] = text;
    // The record keeps the moment as .NET binary date-time: 100 ns ticks since 0001-01-01, the UTC kind bit.
    constexpr long long UNIX_EPOCH_TICKS = 621355968000000000LL;
    constexpr long long UTC_KIND = 1LL << 62;
    save["DailyReward"]["LastTimeReward"] = (UNIX_EPOCH_TICKS + static_cast<long long>(now) * 10000000LL) | UTC_KIND;
    test::WriteText(data / "save.data.new", save.dump());
    std::filesystem::rename(data / "save.data.new", file);
}

class KillRunTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
        const auto path = dir / name;
        test::WriteText(path, text);
        return path;
    }

    test::TempFolder folder;
};

TEST_F(KillRunTest, KillsAtRandomMomentsLoseNothingAndPayNothingTwice) {
    const int wantedKills = std::getenv("TWINSPOT_KILLS") != nullptr ? std::atoi(std::getenv("TWINSPOT_KILLS")) : 200;
    constexpr int LANES = 4;
    const auto dir = folder.Path();
    std::vector<std::filesystem::path> scripts;
    for (const auto& phase : PHASES) {
        scripts.push_back(Write(dir, std::string(phase.name) + ".txt", phase.script));
    }
    const auto restart = Write(dir, "restart.txt", RESTART);
    const auto firstStart = Write(dir, "first-start.txt", FIRST_START);

    // One lap without kills: how long each phase takes here, and what it leaves.
    Reference reference;
    {
        const auto data = dir / "reference";
        Game first(data, firstStart, "", dir / "reference.log");
        ASSERT_EQ(first.Wait(), 0) << test::ReadText(dir / "reference.log");
        reference.startCoins = Coins(nlohmann::json::parse(test::ReadText(data / "save.data")));
        for (std::size_t i = 0; i < std::size(PHASES); ++i) {
            const auto started = Clock::now();
            Game game(data, scripts[i], PHASES[i].options, dir / "reference.log");
            ASSERT_TRUE(game.Started());
            ASSERT_EQ(game.Wait(), 0) << test::ReadText(dir / "reference.log");
            reference.seconds[i] = std::chrono::duration<double>(Clock::now() - started).count();
            const auto save = nlohmann::json::parse(test::ReadText(data / "save.data"));
            if (i == 0) {
                reference.coinsAfterWin = Coins(save);
                reference.winPoints = BackendScore(data / "backend.sqlite").value_or(-1);
            } else if (i == 1) {
                reference.coinsAfterBooster = Coins(save);
            }
        }
    }
    ASSERT_GT(reference.winPoints, 0) << "the win earns tournament points";
    ASSERT_GT(reference.coinsAfterWin, reference.startCoins) << "the win earns coins";
    ASSERT_LT(reference.coinsAfterBooster, reference.coinsAfterWin) << "the booster costs coins";

    std::atomic<int> kills{0};
    std::vector<Outcome> outcomes(LANES);
    const auto lane = [&](int index) {
        Outcome& out = outcomes[static_cast<std::size_t>(index)];
        std::mt19937 random(1000u + static_cast<unsigned>(index));
        const auto laneDir = dir / ("lane" + std::to_string(index));
        std::filesystem::create_directories(laneDir);
        const auto log = laneDir / "run.log";
        int lap = 0;
        while (kills.load() < wantedKills && out.failures.empty()) {
            const auto data = laneDir / ("lap" + std::to_string(lap));
            if (Game first(data, firstStart, "", log); first.Wait() != 0) {
                out.failures.push_back("the first start failed:\n" + test::ReadText(log));
                break;
            }
            for (std::size_t phase = 0; phase < std::size(PHASES) && out.failures.empty();) {
                // Phases played again after a kill cost energy each time: the lanes play with unlimited
                // energy, which the checks do not look at.
                GiveUnlimitedEnergyAndTodaysReward(data);
                std::uniform_real_distribution<double> moment(0.0, reference.seconds[phase] * 1.1);
                const auto started = Clock::now();
                Game game(data, scripts[phase], PHASES[phase].options, log);
                if (!game.Started()) {
                    out.failures.push_back("the game did not start");
                    break;
                }
                const bool killed =
                    game.KillAt(started + std::chrono::microseconds(static_cast<long>(moment(random) * 1e6)));
                const std::size_t played = phase;
                if (killed) {
                    ++out.kills;
                    ++kills;
                } else if (const int code = game.Wait(); code != 0) {
                    out.failures.push_back(std::string(PHASES[phase].name) + " ended with " + std::to_string(code) +
                                           ":\n" + test::ReadText(log));
                    break;
                }
                // The restart: what the killed (or finished) run left, as the next start sees it.
                Game again(data, restart, "", log);
                if (const int code = again.Wait(); code != 0) {
                    out.failures.push_back("the restart ended with " + std::to_string(code) + ":\n" + test::ReadText(log));
                    break;
                }
                const std::string where =
                    "lap " + std::to_string(lap) + ", " + PHASES[played].name + (killed ? " killed" : " finished") + ": ";
                const auto save = nlohmann::json::parse(test::ReadText(data / "save.data"), nullptr, false);
                if (save.is_discarded()) {
                    out.failures.push_back(where + "save.data is no JSON");
                    break;
                }
                const int wins = std::max(save["PlayerProgress"]["LastLevelId"].get<int>(), 0);
                const float coins = Coins(save);
                const bool boosterReached = played >= 1;
                const bool coinsAgree = wins == 0 ? coins == reference.startCoins
                                                  : coins == reference.coinsAfterWin ||
                                                        (boosterReached && coins == reference.coinsAfterBooster);
                if (wins > 1 || !coinsAgree) {
                    out.failures.push_back(where + std::to_string(wins) + " level(s) completed and " +
                                           std::to_string(coins) + " coins");
                }
                if (save.contains("PendingScores")) {
                    out.failures.push_back(where + "points still wait after the restart: " + save["PendingScores"].dump());
                }
                const auto score = BackendScore(data / "backend.sqlite");
                if (score != wins * reference.winPoints) {
                    out.failures.push_back(where + "the backend holds " + std::to_string(score.value_or(-1)) +
                                           " points for " + std::to_string(wins) + " win(s)");
                }
                for (const auto& entry : std::filesystem::directory_iterator(data)) {
                    if (entry.path().filename().string().find(".tmp.") != std::string::npos) {
                        out.failures.push_back(where + "temporary file left: " + entry.path().filename().string());
                    }
                }
                if (!std::filesystem::exists(data / "prefs.json")) {
                    out.failures.push_back(where + "no prefs.json");
                }
                // A phase is over once what it earns or spends is kept, whether or not its run was killed
                // after that; a phase whose effect was lost is played again.
                if ((played == 0 && wins == 1) || (played == 1 && coins == reference.coinsAfterBooster) ||
                    (played == 2 && !killed)) {
                    ++phase;
                }
            }
            ++lap;
            ++out.laps;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < LANES; ++i) {
        threads.emplace_back(lane, i);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    int total = 0;
    for (const auto& out : outcomes) {
        total += out.kills;
        for (const auto& failure : out.failures) {
            ADD_FAILURE() << failure;
        }
    }
    EXPECT_GE(total, wantedKills);
    RecordProperty("kills", total);
    std::printf("%d kills over %d laps\n", total, outcomes[0].laps + outcomes[1].laps + outcomes[2].laps + outcomes[3].laps);
}

} // namespace
} // namespace twinspot
