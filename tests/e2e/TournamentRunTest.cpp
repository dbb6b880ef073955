// The tournament windows in the real game against a twinspot-server whose clock the test sets: four won
// matches put the player into the period's standings among the server's players; when the clock passes
// the period's end, the next start shows the results once and the reward box pays the configured reward
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchRun.h"
#include "XServer.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t PERIOD_MINUTES = 60;
constexpr std::int64_t PERIOD_MS = PERIOD_MINUTES * 60 * 1000;
constexpr int RIVALS = 5;

constexpr const char* STANDINGS = "TournamentCanvas/TournamentWindow/View/Panel/Viewport/Content/";
constexpr const char* RESULTS = "TournamentCanvas/TournamentEndWindow/View/Panel/Viewport/Content/";
constexpr const char* RESULTS_VIEW = "TournamentCanvas/TournamentEndWindow/View";
constexpr const char* REWARD_BOX = "TournamentCanvas/TournamentEndWindow/RewardBox";

// One row of a list as the dump shows it.
struct DumpedRow {
    std::string name;
    int score = -1;
    int place = -1;
    bool me = false;
};

std::vector<nlohmann::json> ReadDump(const std::filesystem::path& file) {
    std::vector<nlohmann::json> nodes;
    std::istringstream lines(test::ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            nodes.push_back(nlohmann::json::parse(line));
        }
    }
    return nodes;
}

bool Shows(const std::vector<nlohmann::json>& nodes, const std::string& path) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const nlohmann::json& n) { return n["path"] == path; });
}

// The rows under `content` in screen order: a medal k stands for place k, the plain badge shows its number.
std::vector<DumpedRow> Rows(const std::vector<nlohmann::json>& nodes, const std::string& content) {
    std::map<std::string, DumpedRow> byRow;
    for (const auto& node : nodes) {
        const std::string path = node["path"];
        if (!path.starts_with(content)) {
            continue;
        }
        const std::string rest = path.substr(content.size());
        const auto slash = rest.find('/');
        DumpedRow& row = byRow[rest.substr(0, slash)];
        const std::string part = slash == std::string::npos ? "" : rest.substr(slash + 1);
        const std::string text = node["text"].is_string() ? node["text"].get<std::string>() : "";
        if (part == "Name") {
            row.name = text;
        } else if (part == "Score") {
            row.score = std::stoi(text);
        } else if (part == "PlaceBadge/Place") {
            row.place = std::stoi(text);
        } else if (part.starts_with("Medal")) {
            row.place = std::stoi(part.substr(5));
        } else if (part == "Own") {
            row.me = true;
        }
    }
    std::vector<DumpedRow> rows;
    for (int i = 1; byRow.count("Row" + std::to_string(i)) + byRow.count("ResultRow" + std::to_string(i)) > 0; ++i) {
        const auto found = byRow.find("Row" + std::to_string(i));
        rows.push_back(found != byRow.end() ? found->second : byRow.at("ResultRow" + std::to_string(i)));
    }
    return rows;
}

// The amount the reward box's balance of a currency shows ("1 350"), when it has one.
std::optional<double> BalanceShown(const std::vector<nlohmann::json>& nodes, const std::string& type) {
    const std::string name = type == "Soft" ? "Coins" : type;
    for (const auto& node : nodes) {
        if (node["path"] == std::string(REWARD_BOX) + "/Balances/" + name + "/Amount") {
            std::string digits;
            for (const char c : node["text"].get<std::string>()) {
                if (c >= '0' && c <= '9') {
                    digits += c;
                }
            }
            return std::stod(digits);
        }
    }
    return std::nullopt;
}

double SavedAmount(const nlohmann::json& save, const std::string& type) {
    for (const auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == type) {
            return resource["Value"].get<double>();
        }
    }
    return 0.0;
}

// Places by the window's rule: best first, equal scores share a place, the next score takes the next number.
void ExpectSharedPlaces(const std::vector<DumpedRow>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1].score, rows[i].score) << "row " << i;
        const int expected = rows[i].score == rows[i - 1].score ? rows[i - 1].place : rows[i - 1].place + 1;
        EXPECT_EQ(rows[i].place, expected) << rows[i].name << " after " << rows[i - 1].name;
    }
}

class TournamentRun : public MatchRun {
protected:
    // A server of RIVALS players whose periods last an hour on a clock read from a file.
    void StartServer() {
        const auto config = folder.Path() / "server-config";
        std::filesystem::copy(std::filesystem::path(TWINSPOT_TEST_CONTENT) / "config", config);
        // The hour that has begun: the game's own clock then sees the period end within the hour.
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        periodStart = now / PERIOD_MS * PERIOD_MS;
        SetClock(periodStart);
        const auto out = folder.Path() / "server.out";
        const std::string command =
            "exec " + test::Quote(TWINSPOT_SERVER_BINARY) + " --listen 127.0.0.1:0 --db " +
            test::Quote("sqlite:" + (folder.Path() / "server.db").string()) + " --config " +
            test::Quote(config.string()) + " --content " + test::Quote(TWINSPOT_TEST_CONTENT) + " --reset Minutes:" +
            std::to_string(PERIOD_MINUTES) + " --test-clock " + test::Quote(ClockFile().string()) + " --rivals " +
            std::to_string(RIVALS) +
            // The test's clock stands still, so every call falls in the same minute of the rate limits.
            " --calls-per-minute 1000000 --logins-per-minute 1000 --quiet > " + test::Quote(out.string()) + " 2> " +
            test::Quote((folder.Path() / "server.log").string());
        server.emplace(std::vector<std::string>{"sh", "-c", command});
        ASSERT_TRUE(server->Started());
        ASSERT_TRUE(test::WaitFor([&] { return test::ReadText(out).find('\n') != std::string::npos; }, 20s))
            << test::ReadText(folder.Path() / "server.log");
        const std::string line = test::ReadText(out);
        ASSERT_EQ(line.rfind("listening on ", 0), 0u) << line;
        backend = "--backend http://127.0.0.1:" + line.substr(line.rfind(':') + 1, line.find('\n') - line.rfind(':') - 1);
        rewards = nlohmann::json::parse(test::ReadText(config / "TournamentRewards.json"));
    }

    std::filesystem::path ClockFile() const { return folder.Path() / "clock"; }
    void SetClock(std::int64_t millis) const { test::WriteText(ClockFile(), std::to_string(millis)); }

    test::ProcessResult Run(const std::string& script, const std::string& options = "") {
        return Play(script, backend + " " + options);
    }
    std::filesystem::path Dump(const std::string& name) const { return folder.Path() / (name + ".jsonl"); }

    std::optional<test::Child> server;
    std::string backend;
    std::int64_t periodStart = 0;
    nlohmann::json rewards;
};

// A won match from the map: every difference of each round (up to seven; the longer levels have two
// rounds), taps past the last difference are skipped.
std::string WinFromMap(int rounds) {
    std::string script = "click HudPlayButton\nwait 1\n";
    for (int round = 0; round < rounds; ++round) {
        script += "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\ntapdiff 5\ntapdiff 6\nwait 5\n";
    }
    return script + "wait 7\nclick WinTapArea\nwait 10\n";
}

TEST_F(TournamentRun, StandingsOfTheBackendThenTheResultsOnceAndTheRewardOnce) {
    ASSERT_NO_FATAL_FAILURE(StartServer());

    // The matches: the tournament opens to a player past the third level.
    const auto matches = Run(FIRST_MAP + WinFromMap(1) + WinFromMap(1) + WinFromMap(2) + WinFromMap(2) + "quit\n");
    ASSERT_EQ(matches.exitCode, 0) << matches.output;
    ASSERT_EQ(SaveData()["PlayerProgress"]["LastLevelId"], 4) << matches.output;

    // The standings, from the map's tournament button.
    const auto standings = Run("wait 1.5\nclick PlayButton\nframes 20\ndump " + Dump("map").string() +
                               "\nclick HudTournamentButton\nframes 20\nscreenshot standings.png\ndump " +
                               Dump("standings").string() + "\nclick TournamentCloseButton\nframes 5\ndump " +
                               Dump("closed").string() + "\nquit\n");
    ASSERT_EQ(standings.exitCode, 0) << standings.output;
    const auto rows = Rows(ReadDump(Dump("standings")), STANDINGS);
    // The whole field of the server: its rivals and the player.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(RIVALS + 1)) << standings.output;
    ExpectSharedPlaces(rows);
    const auto me = std::find_if(rows.begin(), rows.end(), [](const DumpedRow& r) { return r.me; });
    ASSERT_NE(me, rows.end());
    EXPECT_EQ(me->score, SavedAmount(SaveData(), "Rating")) << "his row shows his score of the period";
    EXPECT_GT(me->score, 0);
    // The period has just begun on the server: the rivals have not played yet and share the place after him.
    EXPECT_EQ(me->place, 1);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const DumpedRow& r) { return r.place == 2 && r.score == 0; }),
              RIVALS);
    // The map's badge agrees with the window.
    const auto map = ReadDump(Dump("map"));
    const auto badge = std::find_if(map.begin(), map.end(), [](const nlohmann::json& n) {
        return n["path"] == "MapCanvas/Hud/HudTournamentButton/Position";
    });
    ASSERT_NE(badge, map.end());
    EXPECT_EQ((*badge)["text"], std::to_string(me->place));
    EXPECT_FALSE(Shows(ReadDump(Dump("closed")), "TournamentCanvas/TournamentWindow/View"));

    // The period ends on the server. At the next start, the results and the box show over the map.
    SetClock(periodStart + PERIOD_MS + 1000);
    const auto before = SaveData();
    const auto results = Run("wait 1.5\nclick PlayButton\nframes 10\nscreenshot results-box.png\ndump " +
                             Dump("results").string() +
                             "\nclick RewardBoxTapArea\nwait 4\nscreenshot reward-items.png\n"
                             "click RewardBoxTapArea\nwait 4\nscreenshot results.png\ndump " +
                             Dump("claimed").string() + "\nclick TournamentEndExitButton\nframes 10\ndump " +
                             Dump("after").string() + "\nquit\n");
    ASSERT_EQ(results.exitCode, 0) << results.output;
    const auto shown = ReadDump(Dump("results"));
    ASSERT_TRUE(Shows(shown, RESULTS_VIEW)) << results.output;
    ASSERT_TRUE(Shows(shown, REWARD_BOX)) << "the rewarded player gets the box";
    const auto final = Rows(shown, RESULTS);
    ExpectSharedPlaces(final);
    const auto finalMe = std::find_if(final.begin(), final.end(), [](const DumpedRow& r) { return r.me; });
    ASSERT_NE(finalMe, final.end()) << "every competitor of the finished period scored and is rewarded";
    EXPECT_EQ(finalMe->score, me->score) << "his final score is the one of the period";

    // The box pays the reward of his position in the final list, once.
    const auto& ranks = rewards["ranks"];
    const auto position = static_cast<std::size_t>(finalMe - final.begin());
    const auto& paid = ranks[std::min(position, ranks.size() - 1)]["items"];
    const auto after = SaveData();
    ASSERT_FALSE(paid.empty());
    for (const auto& item : paid) {
        // Counted from the balances the box shows before the claim, or else from the save before the run.
        const std::string type = item["type"];
        const auto balance = BalanceShown(shown, type);
        const double start = balance ? *balance : SavedAmount(before, type);
        EXPECT_EQ(SavedAmount(after, type) - start, item["amount"].get<double>()) << type;
    }
    const auto claimed = ReadDump(Dump("claimed"));
    EXPECT_FALSE(Shows(claimed, REWARD_BOX)) << "the box closes after the claim";
    EXPECT_TRUE(Shows(claimed, RESULTS_VIEW));
    EXPECT_FALSE(Shows(ReadDump(Dump("after")), RESULTS_VIEW));

    // The results were seen: another start shows neither window and pays nothing.
    const auto again = Run("wait 1.5\nclick PlayButton\nframes 30\ndump " + Dump("again").string() + "\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto nodes = ReadDump(Dump("again"));
    EXPECT_FALSE(Shows(nodes, RESULTS_VIEW));
    EXPECT_FALSE(Shows(nodes, REWARD_BOX));
    for (const auto& item : paid) {
        EXPECT_EQ(SavedAmount(SaveData(), item["type"]), SavedAmount(after, item["type"])) << item["type"];
    }
}

} // namespace
} // namespace twinspot
