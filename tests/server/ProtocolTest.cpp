// The protocol suite: real twinspot-server processes over loopback HTTP. With TWINSPOT_POSTGRES set to a
// connection string, two servers share that PostgreSQL database and every test spreads its calls over both;
// otherwise one server runs on a fresh SQLite file.
#include "ServerHarness.h"

#include "protocol/ProtocolTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace twinspot::server::test {
namespace {

using nlohmann::json;

// Starts real server processes and talks to them over loopback HTTP, checking statuses, error
// codes and the state that later calls read back. The suite's servers share one database, one
// secret file and one clock file, and the tests move time by rewriting that clock. Tests keep
// apart by using random login ids, and by moving to a new statistic period when they need an empty
// board. Some start a further server from the same arguments, with other limits, another title, an
// open log, or to be killed, and it works on the same database.
constexpr std::int64_t PERIOD_MILLIS = 10 * 60 * 1000;
constexpr std::int64_t HOUR_MILLIS = 3600 * 1000;

// Everything here is static, so the servers start once for the suite and the database and clock
// carry over from test to test. A test must therefore not expect an empty database or a certain
// time, and time moves only forward.
class ProtocolTest : public ::testing::Test {
protected:
    // The clock, secret, configuration and content are written before any server starts, since the
    // servers get their paths on the command line.
    static void SetUpTestSuite() {
        _dir = TemporaryDirectory();
        // Thirty seconds into a ten-minute period, so the suite does not begin on a reset.
        _now = *protocol::ParseUtc("2026-01-05T00:00:30Z");
        WriteClock();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a server can read it.
        std::ofstream(_dir + "/secret") << "0123456789abcdef0123456789abcdef-test-only-key";
        std::filesystem::create_directories(_dir + "/config");
        std::ofstream(_dir + "/config/common.json") << R"({"MaxEnergy":5})";
        std::ofstream(_dir + "/config/levels.json") << R"([1,2,3])";
        std::filesystem::create_directories(_dir + "/content/pictures");
        std::ofstream(_dir + "/content/pictures/a.json") << R"({"id":"a"})";
        // Lies beside the content folder, not in it: the content test tries to reach it through
        // \"..\" paths and looks for this word in the answers.
        std::ofstream(_dir + "/outside.txt") << "secret";
        const char* postgres = std::getenv("TWINSPOT_POSTGRES");
        _database = postgres != nullptr ? std::string("postgres:") + postgres : "sqlite:" + _dir + "/test.db";
        // A second server is started only with PostgreSQL, where the two then have to agree
        // through the database alone.
        const int servers = postgres != nullptr ? 2 : 1;
        std::vector<int> ports;
        for (int i = 0; i < servers; ++i) {
            // Each server listens on port 0, so its real port is known only once it runs and is
            // asked for here.
            _servers.push_back(std::make_unique<ServerProcess>(ServerArgs("100000")));
            ports.push_back(_servers.back()->Port());
        }
        _api = std::make_unique<ApiClient>(ports);
    }

    static void TearDownTestSuite() {
        // The client goes first, so its connections are closed before the servers are told to
        // stop.
        _api.reset();
        for (auto& server : _servers) {
            EXPECT_EQ(server->Stop(), 0) << "a server did not shut down cleanly on SIGTERM";
        }
        // The process objects go before the folder that holds their database, clock and
        // configuration.
        _servers.clear();
        std::filesystem::remove_all(_dir);
    }

    // Builds a new list for each call, so a test may append options to it. The reset of 10 minutes
    // has to match PERIOD_MILLIS, no rivals are added so that boards hold just the tests' players,
    // and \"--quiet\" has to stay last because the access log test removes the last entry.
    static std::vector<std::string> ServerArgs(const std::string& loginsPerMinute) {
        return {"--listen", "127.0.0.1:0", "--db", _database, "--config", _dir + "/config", "--content",
                _dir + "/content", "--secret-file", _dir + "/secret", "--reset", "Minutes:10", "--rivals", "0",
                "--test-clock", _dir + "/clock", "--logins-per-minute", loginsPerMinute, "--calls-per-minute",
                "100000", "--quiet"};
    }

    static void WriteClock() {
        const auto temporary = _dir + "/clock.tmp";
        std::ofstream(temporary) << _now;
        // The number is written to a second file and renamed into place. A rename within one
        // folder replaces the old file in one step, so a server never reads a half-written time.
        std::filesystem::rename(temporary, _dir + "/clock");
    }
    // Later tests start from the advanced time as well, so tickets issued before a long jump may
    // have expired.
    static void Advance(std::int64_t millis) {
        _now += millis;
        WriteClock();
    }
    // Moves to the start of a new statistic period, where the leaderboard is empty.
    static void NextPeriod() {
        // Rounds down to the period's start, goes one period on and adds a second: 00:00:30
        // becomes 00:10:01. A time exactly on a reset also moves a full period on.
        _now = (_now / PERIOD_MILLIS + 1) * PERIOD_MILLIS + 1000;
        WriteClock();
    }

    struct Player {
        std::string Id;
        std::string Ticket;
    };

    // The engine is seeded once per run from the system, so a PostgreSQL database kept from an
    // earlier run is unlikely to hold the same ids already.
    static std::string Unique(const std::string& base) {
        static std::mt19937_64 random(std::random_device{}());
        return base + std::to_string(random() % 1000000000);
    }

    // The default argument is evaluated at each call, so a plain Login() makes a new account every
    // time, while a given id can sign in to an existing one.
    static Player Login(const std::string& customId = Unique("player-")) {
        const auto answer = _api->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", customId}, {"CreateAccount", true}});
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that answers something.
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        return {answer.Body["data"]["PlayFabId"], answer.Body["data"]["SessionTicket"]};
    }

    // Adds to the player's value in the current period rather than setting it: 50 and then 20
    // gives 70. Ties are ranked by who got there first, so the order of calls matters.
    static void Score(const Player& player, int value) {
        const auto answer = _api->Call(
            "UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", value}}}}},
            player.Ticket);
        ASSERT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
    }

    static json Board(const std::string& operation, const Player& caller, json request) {
        // The request is a copy, so the name can be added without changing the caller's JSON.
        request["StatisticName"] = "Tournament";
        const auto answer = _api->Call(operation, request, caller.Ticket);
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        return answer.Body["data"];
    }

    // Keeps the board's order, so comparing the result checks the ranking as well as who is on it.
    static std::vector<std::string> Ids(const json& board) {
        std::vector<std::string> ids;
        for (const auto& entry : board["Leaderboard"]) {
            ids.push_back(entry["PlayFabId"]);
        }
        return ids;
    }

    static std::vector<int> Positions(const json& board) {
        std::vector<int> positions;
        for (const auto& entry : board["Leaderboard"]) {
            positions.push_back(entry["Position"]);
        }
        return positions;
    }

    // A refusal shows its status twice, as the HTTP status and as \"code\" in the body. Missing
    // members are read as 0 or an empty text, so an incomplete envelope gives a failed expectation
    // instead of an exception.
    static void ExpectError(const ApiAnswer& answer, int http, const std::string& error, int code) {
        EXPECT_EQ(answer.HttpStatus, http) << answer.Body.dump();
        EXPECT_EQ(answer.Body.value("code", 0), http);
        EXPECT_EQ(answer.Body.value("error", ""), error) << answer.Body.dump();
        EXPECT_EQ(answer.Body.value("errorCode", 0), code);
        EXPECT_TRUE(answer.Body.contains("status") && answer.Body["status"].is_string());
        EXPECT_TRUE(answer.Body.contains("errorMessage") && answer.Body["errorMessage"].is_string());
    }

    inline static std::string _dir;
    inline static std::string _database;
    // Milliseconds since 1970 in UTC, the same number as in the clock file.
    inline static std::int64_t _now = 0;
    inline static std::vector<std::unique_ptr<ServerProcess>> _servers;
    inline static std::unique_ptr<ApiClient> _api;
};

// Follows one login id through creation, return and refusal. CreateAccount permits the creation
// but does not force it: the second login with the same request finds the account.
TEST_F(ProtocolTest, LoginCreatesTheAccountThenFindsIt) {
    const auto customId = Unique("device-");
    const json request = {{"TitleId", "TWINSPOT"}, {"CustomId", customId}, {"CreateAccount", true}};
    const auto first = _api->Call("LoginWithCustomID", request);
    ASSERT_EQ(first.HttpStatus, 200) << first.Body.dump();
    EXPECT_EQ(first.Body["code"], 200);
    EXPECT_EQ(first.Body["status"], "OK");
    EXPECT_TRUE(first.Body["data"]["NewlyCreated"].get<bool>());
    // The first login has no earlier one to report, so the field is absent rather than empty; the
    // second login carries it.
    EXPECT_FALSE(first.Body["data"].contains("LastLoginTime"));
    EXPECT_GE(first.Body["data"]["SessionTicket"].get<std::string>().size(), 32u);

    const auto second = _api->Call("LoginWithCustomID", request);
    EXPECT_FALSE(second.Body["data"]["NewlyCreated"].get<bool>());
    EXPECT_EQ(second.Body["data"]["PlayFabId"], first.Body["data"]["PlayFabId"]);
    // Each login issues its own ticket, even for the same account.
    EXPECT_NE(second.Body["data"]["SessionTicket"], first.Body["data"]["SessionTicket"]);
    EXPECT_TRUE(second.Body["data"].contains("LastLoginTime"));

    const auto device = _api->Call("LoginWithAndroidDeviceID", {{"TitleId", "TWINSPOT"},
                                                                {"AndroidDeviceId", customId},
                                                                {"CreateAccount", true},
                                                                {"OS", "Android 14"},
                                                                {"AndroidDevice", "Pixel"}});
    EXPECT_TRUE(device.Body["data"]["NewlyCreated"].get<bool>()) << "device ids and custom ids are separate logins";

    // Without CreateAccount an unknown id is an error, and no account is made for it.
    ExpectError(_api->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("nobody-")}}), 400,
                "AccountNotFound", 1001);
    // This id does exist, so the refusal comes from the title alone.
    ExpectError(_api->Call("LoginWithCustomID", {{"TitleId", "OTHER"}, {"CustomId", customId}}), 400,
                "InvalidTitleId", 1004);
}

// A missing ticket, an unknown one and a real one with one character added all get the same error,
// so the answer does not tell which was wrong.
TEST_F(ProtocolTest, CallsWithoutAValidTicketAreNotAuthenticated) {
    const auto player = Login();
    ExpectError(_api->Call("GetAccountInfo", json::object()), 401, "NotAuthenticated", 1074);
    ExpectError(_api->Call("GetAccountInfo", json::object(), "0123456789abcdef0123456789abcdef0123456789abcdef"), 401,
                "NotAuthenticated", 1074);
    ExpectError(_api->Call("GetAccountInfo", json::object(), player.Ticket + "0"), 401, "NotAuthenticated", 1074);

    // The header changes just the HTTP status to 200; the body still says 401, so a client using
    // it has to read \"code\".
    const auto reported = _api->Call("GetAccountInfo", json::object(), "", {{"X-ReportErrorAsSuccess", "true"}});
    EXPECT_EQ(reported.HttpStatus, 200);
    EXPECT_EQ(reported.Body["code"], 401);
    EXPECT_EQ(reported.Body["errorCode"], 1074);

    EXPECT_EQ(_api->Call("GetAccountInfo", json::object(), player.Ticket).HttpStatus, 200);
    // Sessions last a day. The ticket was accepted just before the jump of 25 hours, so its age is
    // what ends it.
    Advance(25 * HOUR_MILLIS);
    ExpectError(_api->Call("GetAccountInfo", json::object(), player.Ticket), 401, "NotAuthenticated", 1074);
}

// The player has a valid ticket throughout, so each refusal comes from the body, its type, its
// size or the operation name.
TEST_F(ProtocolTest, ErrorsComeInTheEnvelope) {
    const auto player = Login();
    const httplib::Headers auth = {{"X-Authorization", player.Ticket}};
    ExpectError(_api->Raw("/Client/GetAccountInfo", "{not json", "application/json", auth), 400, "InvalidParams", 1000);
    // An array is valid JSON, but a request has to be an object.
    ExpectError(_api->Raw("/Client/GetAccountInfo", "[]", "application/json", auth), 400, "InvalidParams", 1000);
    ExpectError(_api->Raw("/Client/GetAccountInfo", "{}", "text/plain", auth), 400, "InvalidContentType", 1144);
    // Comparing just the start of the media type would let this one through.
    ExpectError(_api->Raw("/Client/GetAccountInfo", "{}", "application/jsonx", auth), 400, "InvalidContentType", 1144);
    // Media types are case-insensitive and may carry parameters.
    for (const auto* type : {"Application/JSON", "application/json; charset=UTF-8", "APPLICATION/JSON ;charset=utf-8"}) {
        EXPECT_EQ(_api->Raw("/Client/GetAccountInfo", "{}", type, auth).HttpStatus, 200) << type;
    }
    // The lengths are given because a string built from the pointer alone would end at the zero
    // byte. A parser that stopped there would take the first text for a plain \"{}\"; the whole
    // body has to be read and refused.
    for (const auto& body : {std::string("{}\0", 3), std::string("{\0}", 3), std::string("{} \0 ", 5)}) {
        ExpectError(_api->Raw("/Client/GetAccountInfo", body, "application/json", auth), 400, "InvalidParams", 1000);
    }
    ExpectError(_api->Call("NoSuchOperation", json::object(), player.Ticket), 404, "APINotFound", 1123);
    // 71,680 spaces, more than a body may have, so the size decides before the JSON is looked at.
    ExpectError(_api->Raw("/Client/GetAccountInfo", std::string(70 * 1024, ' '), "application/json", auth), 413,
                "InvalidParams", 1000);

    const auto typed = _api->Call("GetLeaderboard", {{"StatisticName", 5}, {"StartPosition", "zero"}}, player.Ticket);
    ExpectError(typed, 400, "InvalidParams", 1000);
    // Both wrong fields are named in one answer; reading does not stop at the first.
    EXPECT_TRUE(typed.Body["errorDetails"].contains("StatisticName")) << typed.Body.dump();
    EXPECT_TRUE(typed.Body["errorDetails"].contains("StartPosition")) << typed.Body.dump();
}

// Goes through three things: which names are accepted, when two names count as the same, and in
// what form a name is stored.
TEST_F(ProtocolTest, DisplayNamesFollowTheRules) {
    const auto player = Login();
    const auto other = Login();
    // Always six digits, from 100000 to 999999, so lengths in the table are exact: 20 letters make
    // 26 characters and are refused, 19 make 25 and are accepted.
    const auto suffix = std::to_string(100000 + std::stoll(Unique("")) % 900000);
    struct Case {
        std::string Name;
        bool Accepted;
    };
    // Length counts characters, not bytes. Refused besides are spaces at the ends or doubled,
    // control and invisible characters, special spaces, lone combining marks, private-use
    // characters and most symbols; an apostrophe and a hyphen may stand in a name.
    const std::vector<Case> cases = {
        {"ab", false},
        {"Zë", false}, // three bytes, two characters
        {std::string(20, 'x') + suffix, false},
        {std::string(19, 'x') + suffix, true},
        {"Zoë", true},
        {"Łukasz Ø" + suffix, true},
        {" lead" + suffix, false},
        {"tail" + suffix + " ", false},
        {"tab\tname", false},
        {"Zoe\u0308" + suffix, true}, // decomposed: stored as NFC
        {"zero\u200Bwidth", false},
        {"join\u200Dme", false},
        {"\u202Eevil" + suffix, false},
        {"bidi\u2067iso", false},
        {"no\u00A0break", false},
        {"wide\u3000space", false},
        {"two  spaces", false},
        {"c1\u0085ctrl", false},
        {"\u0301lone" + suffix, false},
        {"mark \u0301after", false},
        {"\uFEFFbom" + suffix, false},
        {"soft\u00ADhyphen", false},
        {"priv\uE000ate", false},
        {"sym$bol", false},
        {"O'Neil-Ann" + suffix, true},
    };
    for (const auto& c : cases) {
        // All names go to one player, so each accepted one replaces the one before.
        const auto answer = _api->Call("UpdateUserTitleDisplayName", {{"DisplayName", c.Name}}, player.Ticket);
        EXPECT_EQ(answer.HttpStatus == 200, c.Accepted) << "'" << c.Name << "': " << answer.Body.dump();
        if (!c.Accepted) {
            EXPECT_EQ(answer.Body.value("errorCode", 0), 1000);
        }
    }
    const auto name = Unique("Taken");
    ASSERT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.Ticket).HttpStatus, 200);
    EXPECT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.Ticket).HttpStatus, 200)
        << "setting one's own name again is no conflict";
    // Only the letters change, the digits stay, so the two names differ in case alone. The cast to
    // unsigned char is needed because toupper is undefined for negative values.
    std::string shouted = name;
    for (auto& c : shouted) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ExpectError(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", shouted}}, other.Ticket), 400,
                "NameNotAvailable", 1058);
    // Names alike to the eye are one name: letters of another case or script, composed or not.
    const struct {
        std::string Taken;
        std::string Alike;
    } alike[] = {
        {"Winner" + suffix, "W\u0456nner" + suffix}, // Cyrillic i
        {"\u00C9COLE" + suffix, "\u00E9cole" + suffix},
        {"\u00E9t\u00E9" + suffix, "e\u0301te\u0301" + suffix},
        {"Pa\u00DFwort" + suffix, "PASSWORT" + suffix},
    };
    for (const auto& c : alike) {
        ASSERT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", c.Taken}}, player.Ticket).HttpStatus, 200)
            << c.Taken;
        ExpectError(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", c.Alike}}, other.Ticket), 400,
                    "NameNotAvailable", 1058);
    }
    ASSERT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Zoe\u0308" + suffix}}, player.Ticket).HttpStatus,
              200);
    // Sent as an e followed by the combining mark U+0308, the letter comes back as the single
    // character U+00EB.
    EXPECT_EQ(_api->Call("GetAccountInfo", json::object(), player.Ticket).Body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"],
              "Zo\u00EB" + suffix);
    // The earlier name was given up in between and nobody else got it, so it can be taken back.
    ASSERT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, player.Ticket).HttpStatus, 200);
    const auto info = _api->Call("GetAccountInfo", json::object(), player.Ticket);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"], name);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["PlayFabId"], player.Id);
    // The account has no linked provider, so the member is left out rather than sent empty.
    EXPECT_FALSE(info.Body["data"]["AccountInfo"].contains("FacebookInfo"));
}

// Starts in an empty period, since positions are compared as exact lists. Equal values are ranked
// by who reached them first.
TEST_F(ProtocolTest, LeaderboardPositionsKeepTiesInReachingOrder) {
    NextPeriod();
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(Login());
    }
    // Gives 100 to players 0 and 2, 70 to player 3 and 50 to players 1 and 4. With ties in order
    // of arrival the board reads 0, 2, 3, 1, 4.
    const int values[] = {100, 50, 100, 70, 50};
    for (int i = 0; i < 5; ++i) {
        Score(players[static_cast<std::size_t>(i)], values[i]);
    }
    auto board = Board("GetLeaderboard", players[0], {{"StartPosition", 0}, {"MaxResultsCount", 10}});
    const std::vector<std::string> expected = {players[0].Id, players[2].Id, players[3].Id, players[1].Id,
                                               players[4].Id};
    EXPECT_EQ(Ids(board), expected);
    EXPECT_EQ(Positions(board), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(board["Leaderboard"][1]["StatValue"], 100);
    EXPECT_TRUE(board.contains("NextReset"));

    // Entries keep their place on the whole board: a page that starts at 2 answers positions 2 and
    // 3, not 0 and 1.
    const auto page = Board("GetLeaderboard", players[0], {{"StartPosition", 2}, {"MaxResultsCount", 2}});
    EXPECT_EQ(Ids(page), (std::vector<std::string>{players[3].Id, players[1].Id}));
    EXPECT_EQ(Positions(page), (std::vector<int>{2, 3}));

    // Player 1 reaches 70 after player 3 did: it ranks behind; player 4 now leads the 50s alone.
    Score(players[1], 20);
    board = Board("GetLeaderboard", players[0], {{"StartPosition", 0}});
    EXPECT_EQ(Ids(board), (std::vector<std::string>{players[0].Id, players[2].Id, players[3].Id, players[1].Id,
                                                    players[4].Id}));
    // 50 + 50 makes 100, the third player to reach it: behind players 0 and 2, but ahead of both
    // players with 70.
    Score(players[4], 50);
    board = Board("GetLeaderboard", players[0], {{"StartPosition", 0}});
    EXPECT_EQ(Ids(board), (std::vector<std::string>{players[0].Id, players[2].Id, players[4].Id, players[3].Id,
                                                    players[1].Id}));
    EXPECT_EQ(Positions(board), (std::vector<int>{0, 1, 2, 3, 4}));
}

// The window has the asked size with the player in the middle. Near an end of the board it moves
// inwards instead of shrinking.
TEST_F(ProtocolTest, AroundPlayerCentresWherePossible) {
    NextPeriod();
    std::vector<Player> players;
    for (int i = 0; i < 9; ++i) {
        players.push_back(Login());
        // Values run from 900 down to 100, so each player's position equals the index.
        Score(players.back(), 900 - i * 100);
    }
    // The caller is always player 0, so the window has to follow the id in the request rather than
    // the ticket.
    const auto around = [&](const Player& who, int count) {
        return Positions(Board("GetLeaderboardAroundPlayer", players[0],
                               {{"PlayFabId", who.Id}, {"MaxResultsCount", count}}));
    };
    EXPECT_EQ(around(players[0], 5), (std::vector<int>{0, 1, 2, 3, 4})) << "top";
    EXPECT_EQ(around(players[4], 5), (std::vector<int>{2, 3, 4, 5, 6})) << "middle";
    // Centring on 7 would give 5 to 9, but the last position is 8, so the window slides back to 4
    // to 8.
    EXPECT_EQ(around(players[7], 5), (std::vector<int>{4, 5, 6, 7, 8})) << "near the bottom";
    EXPECT_EQ(around(players[8], 5), (std::vector<int>{4, 5, 6, 7, 8})) << "bottom";
    EXPECT_EQ(around(players[4], 50).size(), 9u) << "fewer entries than asked: all of them";
    const auto outsider = Login();
    // Having no place on the board, this player is shown its top.
    EXPECT_EQ(around(outsider, 3), (std::vector<int>{0, 1, 2})) << "a player without a value";
    // Without an id in the request the window is built around the caller.
    const auto own = Board("GetLeaderboardAroundPlayer", players[4], {{"MaxResultsCount", 3}});
    EXPECT_EQ(Ids(own), (std::vector<std::string>{players[3].Id, players[4].Id, players[5].Id})) << "the caller";
}

// Follows one version from open to closed, then skips several resets at once to see that none is
// lost.
TEST_F(ProtocolTest, ResetStartsANewVersionAndClosesThePrevious) {
    NextPeriod();
    const auto player = Login();
    Score(player, 300);
    const auto before = Board("GetLeaderboard", player, {{"StartPosition", 0}});
    const auto version = before["Version"].get<std::int64_t>();
    // Kept to compare with the time that the closed version reports later.
    const auto nextReset = protocol::ParseUtc(before["NextReset"]);
    ASSERT_TRUE(nextReset.has_value());
    // Resets fall on whole multiples of ten minutes, whatever the time of the call.
    EXPECT_EQ(*nextReset % PERIOD_MILLIS, 0);
    EXPECT_GT(*nextReset, _now);

    NextPeriod();
    const auto after = Board("GetLeaderboard", player, {{"StartPosition", 0}});
    EXPECT_EQ(after["Version"], version + 1);
    // The player's 300 points stay with the old version; the new one starts with no entries, not
    // with entries of 0.
    EXPECT_TRUE(after["Leaderboard"].empty());
    const auto old = Board("GetLeaderboard", player, {{"StartPosition", 0}, {"UseSpecificVersion", true}, {"Version", version}});
    EXPECT_EQ(old["Version"], version);
    EXPECT_EQ(Ids(old), std::vector<std::string>{player.Id});
    EXPECT_EQ(old["NextReset"], before["NextReset"]) << "a closed version answers the reset that closed it";
    EXPECT_GT(*protocol::ParseUtc(after["NextReset"]), *nextReset);

    // Names the version explicitly, as a client does that wants its points to count for one period
    // only.
    const auto write = [&](std::int64_t v) {
        return _api->Call("UpdatePlayerStatistics",
                          {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", 5}, {"Version", v}}}}},
                          player.Ticket);
    };
    // A past version and one that has not begun are told apart by their codes, 1197 and 1198; the
    // current version can be named and is accepted.
    ExpectError(write(version), 400, "StatisticVersionClosedForWrites", 1197);
    ExpectError(write(version + 5), 400, "StatisticVersionInvalid", 1198);
    EXPECT_EQ(write(version + 1).HttpStatus, 200);
    ExpectError(_api->Call("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}, {"UseSpecificVersion", true}, {"Version", version + 5}},
                           player.Ticket),
                400, "LeaderboardVersionNotAvailable", 1277);

    // From the second version, three periods pass with no call to a board in between, so the
    // server has to account for all three at once.
    Advance(3 * PERIOD_MILLIS);
    const auto skipped = Board("GetLeaderboard", player, {{"StartPosition", 0}});
    EXPECT_EQ(skipped["Version"], version + 4) << "every passed reset counts";
    // The end of version + 1, and so the first of the three resets that were passed.
    const auto start = *protocol::ParseUtc(after["NextReset"]);
    for (std::int64_t passed = 1; passed <= 3; ++passed) {
        const auto closed = Board("GetLeaderboard", player,
                                  {{"StartPosition", 0}, {"UseSpecificVersion", true}, {"Version", version + passed}});
        // Nobody wrote in the skipped versions + 2 and + 3, yet each has its own end. With passed
        // = 2 it lies ten minutes after the first.
        EXPECT_EQ(protocol::ParseUtc(closed["NextReset"]), start + (passed - 1) * PERIOD_MILLIS) << passed;
    }
}

// Values from two periods have to appear side by side in a profile, while the player's own
// statistics call gives just the current one.
TEST_F(ProtocolTest, ProfilesCarryStatisticsPerVersionAndLinkedAccounts) {
    NextPeriod();
    const auto player = Login();
    const auto viewer = Login();
    Score(player, 40);
    // Read before moving on, because the version number depends on how many periods earlier tests
    // have used up.
    const auto first = Board("GetLeaderboard", player, {{"StartPosition", 0}})["Version"].get<std::int64_t>();
    NextPeriod();
    Score(player, 15);
    const auto profile = _api->Call("GetPlayerProfile",
                                    {{"PlayFabId", player.Id},
                                     {"ProfileConstraints", {{"ShowStatistics", true}, {"ShowLinkedAccounts", true}}}},
                                    viewer.Ticket);
    ASSERT_EQ(profile.HttpStatus, 200) << profile.Body.dump();
    const auto& model = profile.Body["data"]["PlayerProfile"];
    EXPECT_EQ(model["PlayerId"], player.Id);
    // Keyed by version, so the order in the answer does not matter. The account is new, so these
    // two entries are the whole history: 40 in the first period and 15 in the next.
    std::map<std::int64_t, int> values;
    for (const auto& statistic : model["Statistics"]) {
        EXPECT_EQ(statistic["Name"], "Tournament");
        values[statistic["Version"].get<std::int64_t>()] = statistic["Value"];
    }
    EXPECT_EQ(values, (std::map<std::int64_t, int>{{first, 40}, {first + 1, 15}}));
    // The login id counts as a linked account, so even a player who never linked a provider has
    // one.
    ASSERT_EQ(model["LinkedAccounts"].size(), 1u);
    EXPECT_EQ(model["LinkedAccounts"][0]["Platform"], "Custom");
    EXPECT_FALSE(model["LinkedAccounts"][0].contains("PlatformUserId")) << "another player's login id is a secret";
    // No id is given, so this is the caller's own profile, and even there the login id is not
    // repeated.
    const auto own = _api->Call("GetPlayerProfile", {{"ProfileConstraints", {{"ShowLinkedAccounts", true}}}}, player.Ticket);
    ASSERT_EQ(own.Body["data"]["PlayerProfile"]["LinkedAccounts"].size(), 1u);
    EXPECT_FALSE(own.Body["data"]["PlayerProfile"]["LinkedAccounts"][0].contains("PlatformUserId"))
        << "the server holds only a keyed hash of a custom id";

    const auto statistics = _api->Call("GetPlayerStatistics", {{"StatisticNames", {"Tournament"}}}, player.Ticket);
    ASSERT_EQ(statistics.Body["data"]["Statistics"].size(), 1u);
    EXPECT_EQ(statistics.Body["data"]["Statistics"][0]["Value"], 15);
    EXPECT_EQ(statistics.Body["data"]["Statistics"][0]["Version"], first + 1);
    ExpectError(_api->Call("GetPlayerProfile", {{"PlayFabId", "0000000000000000"}}, viewer.Ticket), 400,
                "AccountNotFound", 1001);
}

// Covers the range of a single update, 0 to 1000, and then the limit on how much a player may add
// in an hour.
TEST_F(ProtocolTest, StatisticUpdatesAreBounded) {
    NextPeriod();
    const auto player = Login();
    // Takes JSON instead of an int, so that fractions and numbers beyond 32 bits can be sent too.
    const auto post = [&](const json& value) {
        return _api->Call("UpdatePlayerStatistics",
                          {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", value}}}}}, player.Ticket);
    };
    ExpectError(post(1001), 400, "InvalidParams", 1000);
    ExpectError(post(-1), 400, "InvalidParams", 1000);
    // This is 2 to the power of 32: cut down to 32 bits it would become 0 and pass the range
    // check, so the range has to be checked on the wide value.
    ExpectError(post(4294967296LL), 400, "InvalidParams", 1000);
    // A fraction is refused, not rounded.
    ExpectError(post(1.5), 400, "InvalidParams", 1000);
    ExpectError(_api->Call("UpdatePlayerStatistics",
                           {{"Statistics", {{{"StatisticName", "Coins"}, {"Value", 1}}}}}, player.Ticket),
                400, "InvalidParams", 1000);
    // Moves to one second past the next full hour, so the refused calls above lie in an earlier
    // hour and the twenty below fall into a single one. An hour is six periods, so the board is
    // new as well.
    _now = (_now / HOUR_MILLIS + 1) * HOUR_MILLIS + 1000;
    WriteClock();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(post(1000).HttpStatus, 200) << "call " << i;
    }
    // Twenty updates of 1000 have gone through; after them even a single point is refused.
    const auto refused = post(1);
    ExpectError(refused, 429, "APIClientRequestRateLimitExceeded", 1199);
    // The answer also has to say when to try again, not just that the limit is reached.
    EXPECT_FALSE(refused.RetryAfter.empty());
    const auto statistics = _api->Call("GetPlayerStatistics", json::object(), player.Ticket);
    // 20 times 1000, without the refused point.
    EXPECT_EQ(statistics.Body["data"]["Statistics"][0]["Value"], 20000);
}

// Repeats updates with and without a match id and follows the total: 395, then 495, 505, 510 and
// at last 520.
TEST_F(ProtocolTest, AMatchIsCountedOncePerPlayer) {
    NextPeriod();
    const auto player = Login();
    const auto other = Login();
    const auto post = [&](const Player& who, int value, const json& tags) {
        json body = {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", value}}}}};
        // Null means that the field is left out, which is not the same as sending it empty.
        if (!tags.is_null()) {
            body["CustomTags"] = tags;
        }
        return _api->Call("UpdatePlayerStatistics", body, who.Ticket);
    };
    const auto value = [&](const Player& who) {
        const auto statistics = _api->Call("GetPlayerStatistics", json::object(), who.Ticket);
        const auto& list = statistics.Body["data"]["Statistics"];
        // A player with no value in this period gets an empty list, which counts as 0.
        return list.empty() ? 0 : list[0]["Value"].get<int>();
    };
    // Resending the same match (as after a lost answer, on either server) adds nothing and still succeeds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each of the three attempts has to succeed, because a client that lost the answer cannot
        // know whether its update was stored.
        EXPECT_EQ(post(player, 395, {{"MatchId", "match-1"}}).HttpStatus, 200) << "attempt " << attempt;
    }
    EXPECT_EQ(value(player), 395);
    EXPECT_EQ(post(player, 100, {{"MatchId", "match-2"}}).HttpStatus, 200);
    EXPECT_EQ(value(player), 495) << "another match counts";
    // The other player uses an id that was counted before, but not for this player.
    EXPECT_EQ(post(other, 50, {{"MatchId", "match-1"}}).HttpStatus, 200);
    EXPECT_EQ(value(other), 50) << "match ids are the player's own";
    EXPECT_EQ(post(player, 5, nullptr).HttpStatus, 200);
    EXPECT_EQ(post(player, 5, nullptr).HttpStatus, 200);
    EXPECT_EQ(value(player), 505) << "updates without a match id add every time, as before";
    EXPECT_EQ(post(player, 5, {{"Other", "x"}}).HttpStatus, 200);
    EXPECT_EQ(value(player), 510) << "other tags are ignored";

    // An id is a text of 1 to 64 characters, so the empty one, the one of 65 and the number are
    // refused, as are tags that are not an object.
    ExpectError(post(player, 5, {{"MatchId", ""}}), 400, "InvalidParams", 1000);
    ExpectError(post(player, 5, {{"MatchId", std::string(65, 'm')}}), 400, "InvalidParams", 1000);
    ExpectError(post(player, 5, {{"MatchId", 7}}), 400, "InvalidParams", 1000);
    ExpectError(post(player, 5, "match-3"), 400, "InvalidParams", 1000);
    EXPECT_EQ(value(player), 510) << "refused updates add nothing";
    // A refused update does not mark its match counted: a valid resend of that match counts.
    ExpectError(post(player, 1001, {{"MatchId", "match-4"}}), 400, "InvalidParams", 1000);
    // 1001 was over the range, so that update failed as a whole and its id is still unused; the
    // same id now adds 10.
    EXPECT_EQ(post(player, 10, {{"MatchId", "match-4"}}).HttpStatus, 200);
    EXPECT_EQ(value(player), 520);
}

// Friends added by hand are the caller's alone to add, whereas a friendship through a provider
// needs both sides to have named each other.
TEST_F(ProtocolTest, FriendsByIdNameAndProvider) {
    const auto me = Login();
    const auto friendById = Login();
    const auto friendByName = Login();
    const auto name = Unique("Pal");
    // The name has to be set first, as it is what one of the two friends is found by.
    ASSERT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, friendByName.Ticket).HttpStatus, 200);

    const auto added = _api->Call("AddFriend", {{"FriendPlayFabId", friendById.Id}}, me.Ticket);
    EXPECT_EQ(added.Body["data"]["Created"], true) << added.Body.dump();
    EXPECT_EQ(_api->Call("AddFriend", {{"FriendTitleDisplayName", name}}, me.Ticket).HttpStatus, 200);
    // Adding the same friend twice is an error rather than a silent success, unlike resending a
    // match.
    ExpectError(_api->Call("AddFriend", {{"FriendPlayFabId", friendById.Id}}, me.Ticket), 400, "UsersAlreadyFriends",
                1183);
    ExpectError(_api->Call("AddFriend", {{"FriendTitleDisplayName", Unique("Nobody")}}, me.Ticket), 400,
                "AccountNotFound", 1001);
    ExpectError(_api->Call("AddFriend", {{"FriendPlayFabId", me.Id}}, me.Ticket), 400, "InvalidParams", 1000);

    // Provider friends: both link Facebook; a friendship needs each to have declared the other at sign-in.
    const auto providerLogin = [&](const Player& player, const std::string& account, const json& friends) {
        // Signs in at the built-in provider, passing on the friends this account declares, then
        // links the account with the token it got. Just the two steps together make the declared
        // friends count for the player.
        const auto answer = _api->Raw("/Identity/Facebook/Login",
                                      json({{"DisplayName", account}, {"Friends", friends}}).dump(), "application/json",
                                      {{"X-Authorization", player.Ticket}});
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        EXPECT_EQ(_api->Call("LinkFacebookAccount", {{"AccessToken", answer.Body["data"]["AccessToken"]}}, player.Ticket)
                      .HttpStatus,
                  200);
        // The provider's id, which is what other accounts have to name in their friends list, not
        // the player's id.
        return answer.Body["data"]["ProviderUserId"].get<std::string>();
    };
    const auto social = Login();
    const auto socialId = providerLogin(social, "Sam Social", json::array());
    // Sam signed in without friends and then this player names Sam, so for now the declaration
    // goes one way.
    const auto myId = providerLogin(me, "Me", {socialId});

    const auto list = [&](const Player& player, bool facebook) {
        const auto answer = _api->Call("GetFriendsList", {{"IncludeFacebookFriends", facebook}, {"ProfileConstraints", {{"ShowDisplayName", true}}}},
                                       player.Ticket);
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        // Keyed by player id, so the size is the number of different friends.
        std::map<std::string, json> friends;
        for (const auto& info : answer.Body["data"]["Friends"]) {
            friends[info["FriendPlayFabId"]] = info;
        }
        return friends;
    };
    // The two added by hand; both calls below with the provider turned on must still find no
    // third.
    const auto withoutFacebook = list(me, false);
    EXPECT_EQ(withoutFacebook.size(), 2u);
    ASSERT_TRUE(withoutFacebook.contains(friendByName.Id));
    EXPECT_EQ(withoutFacebook.at(friendByName.Id)["TitleDisplayName"], name);
    EXPECT_EQ(withoutFacebook.at(friendByName.Id)["Profile"]["DisplayName"], name);
    EXPECT_EQ(list(me, true).size(), 2u) << "declared by one side only: no friend yet";
    EXPECT_TRUE(list(social, true).empty());

    // Sam signs in again, now naming this player. The linked account stays the same, as the id
    // compared below shows, but its declared friends are new.
    providerLogin(social, "Sam Social", {myId});
    const auto withFacebook = list(me, true);
    EXPECT_EQ(withFacebook.size(), 3u);
    ASSERT_TRUE(withFacebook.contains(social.Id));
    EXPECT_EQ(withFacebook.at(social.Id)["FacebookInfo"]["FacebookId"], socialId);
    const auto theirs = list(social, true);
    // Sam sees one friend, so the two that the other player added by hand have not spread to Sam.
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_TRUE(theirs.contains(me.Id));

    // Sam's provider id is public (a linked account of the profile): declaring it and linking makes no friend.
    const auto intruder = Login();
    const auto profile = _api->Call("GetPlayerProfile", {{"PlayFabId", social.Id}, {"ProfileConstraints", {{"ShowLinkedAccounts", true}}}},
                                    intruder.Ticket);
    // Reads the id from Sam's profile as any signed-in player can, so the next step uses nothing
    // secret.
    std::string published;
    for (const auto& account : profile.Body["data"]["PlayerProfile"]["LinkedAccounts"]) {
        if (account["Platform"] == "Facebook") {
            published = account["PlatformUserId"];
        }
    }
    ASSERT_EQ(published, socialId);
    providerLogin(intruder, "Ivo Intruder", {published});
    // One declaration is not enough, so neither list gains an entry.
    EXPECT_TRUE(list(intruder, true).empty());
    EXPECT_FALSE(list(social, true).contains(intruder.Id));
}

// A token has to pass several checks before it links: its signature, its provider, the player it
// was issued to and its age. Each is broken on its own here, and one error code stands for them
// all.
TEST_F(ProtocolTest, FacebookLinkAcceptsOnlyOwnFreshSignedTokens) {
    const auto player = Login();
    const auto stranger = Login();
    const auto signIn = [&](const Player& who, const std::string& provider) {
        const auto answer = _api->Raw("/Identity/" + provider + "/Login", json({{"DisplayName", "Robin Hood"}}).dump(),
                                      "application/json", {{"X-Authorization", who.Ticket}});
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        return answer.Body["data"];
    };
    // ForceLink goes with every attempt, and it does not help a token that is not valid.
    const auto link = [&](const Player& who, const std::string& token) {
        return _api->Call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, who.Ticket);
    };
    // Signing in at the provider needs a player's ticket, since the token is issued to that
    // player.
    ExpectError(_api->Raw("/Identity/Facebook/Login", R"({"DisplayName":"x"})", "application/json"), 401,
                "NotAuthenticated", 1074);
    const auto identity = signIn(player, "Facebook");
    // The first word of the display name \"Robin Hood\".
    EXPECT_EQ(identity["FirstName"], "Robin");
    const std::string token = identity["AccessToken"];

    std::string forged = token;
    // Swaps one character near the end for a different one: an A becomes a B, and all others
    // become an A, so the token is sure to change.
    forged[forged.size() - 2] = forged[forged.size() - 2] == 'A' ? 'B' : 'A';
    ExpectError(link(player, forged), 400, "InvalidFacebookToken", 1013);
    ExpectError(link(player, "not-a-token"), 400, "InvalidFacebookToken", 1013);
    {
        SCOPED_TRACE("someone else's token");
        // The token is genuine and fresh, but was issued to another player.
        ExpectError(link(stranger, token), 400, "InvalidFacebookToken", 1013);
    }
    {
        SCOPED_TRACE("another provider's token");
        ExpectError(link(player, signIn(player, "Google")["AccessToken"]), 400, "InvalidFacebookToken", 1013);
    }

    // Also shows that the refused attempts above have linked nothing.
    ExpectError(_api->Call("UnlinkFacebookAccount", json::object(), player.Ticket), 400, "AccountNotLinked", 1014);
    ASSERT_EQ(link(player, token).HttpStatus, 200);
    EXPECT_EQ(link(player, token).HttpStatus, 200) << "linking the same account again";
    const auto info = _api->Call("GetAccountInfo", json::object(), player.Ticket);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["FacebookInfo"]["FacebookId"], identity["ProviderUserId"]);
    // Just the first name is kept, although the player signed in with a full one.
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["FacebookInfo"]["FullName"], "Robin");
    const auto profile = _api->Call("GetPlayerProfile", {{"PlayFabId", player.Id}, {"ProfileConstraints", {{"ShowLinkedAccounts", true}}}},
                                    stranger.Ticket);
    bool facebookShown = false;
    for (const auto& account : profile.Body["data"]["PlayerProfile"]["LinkedAccounts"]) {
        // The viewer is another player: a linked provider id is shown to others, unlike a custom
        // login id.
        facebookShown = facebookShown ||
                        (account["Platform"] == "Facebook" && account["PlatformUserId"] == identity["ProviderUserId"]);
    }
    EXPECT_TRUE(facebookShown) << profile.Body.dump();

    EXPECT_EQ(_api->Call("UnlinkFacebookAccount", json::object(), player.Ticket).HttpStatus, 200);
    EXPECT_FALSE(_api->Call("GetAccountInfo", json::object(), player.Ticket).Body["data"]["AccountInfo"].contains("FacebookInfo"));
    // After the unlinking the account is back in its first state, so a second attempt is refused
    // like the one at the start.
    ExpectError(_api->Call("UnlinkFacebookAccount", json::object(), player.Ticket), 400, "AccountNotLinked", 1014);

    // A new player, so that neither the earlier link nor its removal can influence the result.
    const auto later = Login();
    const std::string stale = signIn(later, "Facebook")["AccessToken"];
    // 61 minutes end the token but not the session, which lasts a day, so the refusal is about the
    // token and not the ticket.
    Advance(61 * 60 * 1000);
    SCOPED_TRACE("an expired token");
    ExpectError(link(later, stale), 400, "InvalidFacebookToken", 1013);
}

// Covers the operations fed from files, the event log, and plain GET paths outside the operations.
TEST_F(ProtocolTest, TitleDataEventsAndContent) {
    const auto player = Login();
    const auto all = _api->Call("GetTitleData", json::object(), player.Ticket);
    // Each configuration file gives one entry under its name without the extension. The value is
    // the file's text as a string, so a client has to parse it again.
    EXPECT_EQ(all.Body["data"]["Data"], json({{"common", R"({"MaxEnergy":5})"}, {"levels", "[1,2,3]"}}));
    const auto some = _api->Call("GetTitleData", {{"Keys", {"levels", "missing"}}}, player.Ticket);
    // A key that does not exist is left out, without an error.
    EXPECT_EQ(some.Body["data"]["Data"], json({{"levels", "[1,2,3]"}}));

    const auto event = _api->Call("WritePlayerEvent", {{"EventName", "level_won"}, {"Body", {{"level", 3}}}, {"Timestamp", "2026-01-05T10:00:00.000Z"}},
                                  player.Ticket);
    EXPECT_EQ(event.HttpStatus, 200) << event.Body.dump();
    EXPECT_FALSE(event.Body["data"]["EventId"].get<std::string>().empty());
    // The name may not hold spaces or punctuation such as the semicolon; the event is refused, not
    // stored under a cleaned name.
    ExpectError(_api->Call("WritePlayerEvent", {{"EventName", "bad name; DROP TABLE"}}, player.Ticket), 400,
                "InvalidParams", 1000);
    ExpectError(_api->Call("WritePlayerEvent", {{"EventName", "x"}, {"Timestamp", "yesterday"}}, player.Ticket), 400,
                "InvalidParams", 1000);

    const auto file = _api->Get("/Content/pictures/a.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, R"({"id":"a"})");
    // Tries to leave the content folder at its root, from a subfolder, and with the dots written
    // as %2e. All get the same 404 as a file that does not exist, so the answer does not reveal
    // what lies outside.
    for (const auto* path : {"/Content/../outside.txt", "/Content/pictures/../../outside.txt",
                             "/Content/%2e%2e/outside.txt", "/Content/pictures/missing.json"}) {
        const auto refused = _api->Get(path);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 404) << path;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << path;
    }
    // Asked without a ticket, so that a monitor needs no account.
    const auto health = _api->Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

// The suite's servers allow 100,000 logins a minute, so the throttle is tested on a server of its
// own with a limit of 6.
TEST_F(ProtocolTest, ABurstOfLoginsFromOneAddressIsThrottled) {
    ServerProcess strict(ServerArgs("6"));
    // Held by pointer so that it can be dropped, with its connections, before the server is
    // stopped.
    auto client = std::make_unique<ApiClient>(std::vector<int>{strict.Port()});
    int throttled = 0;
    std::string retryAfter;
    for (int i = 0; i < 12; ++i) {
        const auto answer = client->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("burst-")}, {"CreateAccount", true}});
        if (answer.HttpStatus == 429) {
            ++throttled;
            retryAfter = answer.RetryAfter;
            EXPECT_EQ(answer.Body["errorCode"], 1199);
            // Zero seconds would invite an immediate retry, so the hint has to be at least 1.
            EXPECT_GE(answer.Body["retryAfterSeconds"].get<int>(), 1);
        }
    }
    // At a limit of 6 a minute no more than half of the twelve quick logins may pass.
    EXPECT_GE(throttled, 6);
    // The same hint in the header. If no call was throttled the text is empty, and atoi then gives
    // 0.
    EXPECT_GE(std::atoi(retryAfter.c_str()), 1);
    client.reset();
    EXPECT_EQ(strict.Stop(), 0);
}

// Makes six calls with tickets and tokens in them, then reads the log that the server left behind.
TEST_F(ProtocolTest, TheAccessLogHasALinePerRequestAndNoSecret) {
    auto args = ServerArgs("100000");
    // Guards the next line: if another option came last, removing it would leave the log switched
    // off.
    ASSERT_EQ(args.back(), "--quiet");
    args.pop_back();
    const auto logFile = _dir + "/access.log";
    ServerProcess logged(args, logFile);
    auto client = std::make_unique<ApiClient>(std::vector<int>{logged.Port()});
    const auto login = client->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("logged-")}, {"CreateAccount", true}});
    const std::string ticket = login.Body["data"]["SessionTicket"];
    client->Call("GetAccountInfo", json::object(), ticket);
    // A refused call is logged as well, and its ticket differs from the real one by a single added
    // character, so the search below would find it too.
    client->Call("GetAccountInfo", json::object(), ticket + "0");
    const auto identity = client->Raw("/Identity/Facebook/Login", R"({"DisplayName":"Log Reader"})", "application/json",
                                      {{"X-Authorization", ticket}});
    const std::string token = identity.Body["data"]["AccessToken"];
    client->Call("LinkFacebookAccount", {{"AccessToken", token}}, ticket);
    ASSERT_TRUE(client->Get("/healthz"));
    client.reset();
    // The log is read only after the server has ended, when everything it had to write is in the
    // file.
    EXPECT_EQ(logged.Stop(), 0);

    std::ifstream in(logFile);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::size_t accessLines = 0;
    // The first match may stand at the very start of the text; later ones have to follow a line
    // break, so the word inside a line is not counted.
    for (std::size_t at = text.find("access "); at != std::string::npos; at = text.find("\naccess ", at + 1)) {
        ++accessLines;
    }
    // One login, two account calls, one provider sign-in, one link and one health check.
    EXPECT_EQ(accessLines, 6u) << text;
    EXPECT_NE(text.find("/Client/LinkFacebookAccount 200"), std::string::npos) << text;
    // The third text is the content of the secret file given to the servers.
    for (const auto& secret : {ticket, token, std::string("0123456789abcdef0123456789abcdef-test-only-key")}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << "the log shows a secret: " << text;
    }
    // A shortened ticket would slip past the search for the whole one, so its first 16 characters
    // are looked for as well.
    EXPECT_EQ(text.find(ticket.substr(0, 16)), std::string::npos) << "not even part of a ticket";
}

// Two servers for different titles share a database and a secret, so nothing but the title keeps
// their tickets and tokens apart.
TEST_F(ProtocolTest, TicketsAndTokensServeOnlyTheirTitle) {
    auto args = ServerArgs("100000");
    // Appended to the usual arguments; everything else is the same as for the suite's servers.
    args.insert(args.end(), {"--title-id", "OTHERTITLE"});
    ServerProcess other(args);
    ApiClient otherApi({other.Port()});
    const auto customId = Unique("two-titles-");
    // The same login id signs in under both titles, so a mix-up between the two could not be
    // explained by differing ids.
    const auto mine = Login(customId);
    const auto there = otherApi.Call("LoginWithCustomID", {{"TitleId", "OTHERTITLE"}, {"CustomId", customId}, {"CreateAccount", true}});
    ASSERT_EQ(there.HttpStatus, 200) << there.Body.dump();
    const std::string theirTicket = there.Body["data"]["SessionTicket"];
    EXPECT_EQ(otherApi.Call("GetAccountInfo", json::object(), theirTicket).HttpStatus, 200);
    // Refused in both directions, while each ticket works on its own server.
    ExpectError(otherApi.Call("GetAccountInfo", json::object(), mine.Ticket), 401, "NotAuthenticated", 1074);
    ExpectError(_api->Call("GetAccountInfo", json::object(), theirTicket), 401, "NotAuthenticated", 1074);
    // Naming the other title in the ticket does not help: its stored hash covers the title it was issued for.
    const auto relabelled = mine.Ticket.substr(0, mine.Ticket.rfind('.') + 1) + theirTicket.substr(theirTicket.rfind('.') + 1);
    // The relabelled ticket is this player's ticket up to its last dot, followed by what comes
    // after the last dot in the other: \"x.A\" and \"y.B\" give \"x.B\". It looks like one for the
    // other title and is refused all the same.
    ExpectError(otherApi.Call("GetAccountInfo", json::object(), relabelled), 401, "NotAuthenticated", 1074);

    const auto token = _api->Raw("/Identity/Facebook/Login", R"({"DisplayName":"Two Titles"})", "application/json",
                                 {{"X-Authorization", mine.Ticket}});
    ASSERT_EQ(token.HttpStatus, 200) << token.Body.dump();
    // Both servers were started with the same secret file, so a differing key file is not what
    // makes the token fail.
    ExpectError(otherApi.Call("LinkFacebookAccount", {{"AccessToken", token.Body["data"]["AccessToken"]}}, theirTicket), 400,
                "InvalidFacebookToken", 1013);
    EXPECT_EQ(other.Stop(), 0);
}

// Runs the same ten logins three times, against a server that trusts the proxy or not, with one
// client address or ten.
TEST_F(ProtocolTest, ForwardedForCountsOnlyFromTrustedProxies) {
    // Trusted starts the server with loopback as a known proxy, OneClient sends the same address
    // in every call, and Throttled is the expected result.
    struct Case {
        bool Trusted;
        bool OneClient;
        bool Throttled;
    };
    // Six logins a minute with a burst of two: ten logins of one client are throttled.
    for (const auto& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        auto args = ServerArgs("6");
        if (c.Trusted) {
            args.insert(args.end(), {"--trusted-proxy", "127.0.0.1"});
        }
        ServerProcess proxied(args);
        ApiClient client({proxied.Port()});
        int throttled = 0;
        for (int i = 0; i < 10; ++i) {
            const auto address = "203.0.113." + std::to_string(c.OneClient ? 7 : i + 1);
            // The address on the left of the header is the same in every call. If the server took
            // that one, the ten clients of the first case would look like one and be throttled.
            const auto answer = client.Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("proxied-")}, {"CreateAccount", true}},
                                            "", {{"X-Forwarded-For", "198.51.100.9, " + address}});
            throttled += answer.HttpStatus == 429 ? 1 : 0;
        }
        // Only whether the limit struck is compared. In the last case the addresses differ, but
        // the proxy is not trusted, so all ten logins count for the loopback address.
        EXPECT_EQ(throttled > 0, c.Throttled) << c.Trusted << c.OneClient << " throttled " << throttled;
        EXPECT_EQ(proxied.Stop(), 0);
    }
}

// Six threads write to a server until it is killed without warning, and the suite's own servers
// then read what was stored. An update is counted as sent before the call and as acknowledged
// after a 200, so the stored value has to lie between the two.
TEST_F(ProtocolTest, KillNineKeepsEveryAcknowledgedUpdate) {
    NextPeriod();
    // A process of its own on the shared database, so killing it leaves the suite's servers
    // running.
    auto server = std::make_unique<ServerProcess>(ServerArgs("100000"));
    const int port = server->Port();
    constexpr std::size_t WRITERS = 6;
    std::vector<Player> players;
    for (std::size_t i = 0; i < WRITERS; ++i) {
        // Signed in through the suite's servers; the tickets serve the new one too, as it has the
        // same database, secret and title.
        players.push_back(Login());
    }
    // Sized at once and never grown, because atomics can be neither copied nor moved.
    std::vector<std::atomic<int>> acknowledged(WRITERS);
    std::vector<std::atomic<int>> sent(WRITERS);
    std::atomic<int> total{0};
    std::mutex mutex;
    std::condition_variable enough;
    std::vector<std::thread> writers;
    for (std::size_t i = 0; i < WRITERS; ++i) {
        writers.emplace_back([&, i] {
            // A client for each thread, so the writers do not wait for each other on a shared
            // connection.
            ApiClient client({port});
            // The match id changes with n, so every round counts as a new match for its player.
            for (int n = 0;; ++n) {
                // Raised before the call: if the server dies after storing the update but before
                // answering, the value is still within what was sent.
                sent[i] += 3;
                ApiAnswer answer;
                try {
                    answer = client.Call("UpdatePlayerStatistics",
                                         {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", 3}}}},
                                          {"CustomTags", {{"MatchId", "m" + std::to_string(n)}}}},
                                         players[i].Ticket);
                } catch (const std::runtime_error&) {
                    return; // the server is gone
                }
                // An update that was not confirmed stays counted as sent but not as acknowledged,
                // so both outcomes are allowed for it.
                if (answer.HttpStatus != 200) {
                    return;
                }
                acknowledged[i] += 3;
                // Just one thread sees exactly 120. It takes the mutex before waking the main
                // thread, so the signal cannot fall between that thread's check and its wait and
                // be lost.
                if (++total == 120) {
                    const std::lock_guard lock(mutex);
                    enough.notify_all();
                }
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        // Others go on writing, so the total may already be past 120 when it is read here.
        enough.wait(lock, [&] { return total >= 120; });
    }
    // Killed while the writers are still busy, so that some calls are likely to be cut off
    // halfway. They end through an exception or a status other than 200.
    server->Kill();
    for (auto& writer : writers) {
        // After the joins the counters no longer change, so they can be compared with the
        // database.
        writer.join();
    }
    server.reset();
    // The fixture's servers share the database: they read what the killed one committed.
    for (std::size_t i = 0; i < WRITERS; ++i) {
        // A window of one entry around the player is the player's own entry.
        const auto value = Board("GetLeaderboardAroundPlayer", players[i],
                                 {{"MaxResultsCount", 1}, {"PlayFabId", players[i].Id}});
        ASSERT_EQ(value["Leaderboard"].size(), 1u);
        const int kept = value["Leaderboard"][0]["StatValue"];
        // With 60 points acknowledged and 63 sent, both 60 and 63 are right; 57 would mean that a
        // confirmed update is gone.
        EXPECT_GE(kept, acknowledged[i].load()) << "an acknowledged update was lost";
        EXPECT_LE(kept, sent[i].load());
    }
}

// Two servers are given the same port, but a database each, so the port is the one thing they can
// clash over.
TEST(ServerCommandLine, APortInUseIsRefused) {
    const auto dir = TemporaryDirectory();
    // Takes a port chosen by the system and holds it while the second server tries to start.
    ServerProcess first({"--listen", "127.0.0.1:0", "--db", "sqlite:" + dir + "/a.db", "--rivals", "0", "--quiet"});
    std::string output;
    const int status = RunServerToExit(
        {"--listen", "127.0.0.1:" + std::to_string(first.Port()), "--db", "sqlite:" + dir + "/b.db", "--rivals", "0", "--quiet"},
        &output);
    // The second server has to end by itself with status 1, and must not have announced that it is
    // listening before it noticed.
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(output.find("listening"), std::string::npos) << output;
    // The system's own text for the error is passed on, so the cause can be read from the output.
    EXPECT_NE(output.find("Address already in use"), std::string::npos) << output;
    EXPECT_EQ(first.Stop(), 0);
    std::filesystem::remove_all(dir);
}

// Status 0 is for questions that were answered and 2 for arguments that cannot be used, apart from
// the 1 of a failed start. These servers have to end without serving, as the test waits for each
// to exit.
TEST(ServerCommandLine, HelpVersionAndBadArguments) {
    EXPECT_EQ(RunServerToExit({"--help"}), 0);
    EXPECT_EQ(RunServerToExit({"--version"}), 0);
    EXPECT_EQ(RunServerToExit({"--bogus"}), 2);
    EXPECT_EQ(RunServerToExit({"--listen", "nowhere"}), 2);
    // The scheme before the colon has to be a known kind of database.
    EXPECT_EQ(RunServerToExit({"--db", "mysql:x"}), 2);
    EXPECT_EQ(RunServerToExit({"--reset", "Fortnight"}), 2);
    // An option that needs a value stands last, with nothing after it to take.
    EXPECT_EQ(RunServerToExit({"--db"}), 2);
    // A trusted proxy is given as an address; a host name is refused at the start instead of being
    // looked up.
    EXPECT_EQ(RunServerToExit({"--trusted-proxy", "proxy.example"}), 2);
}

} // namespace
} // namespace twinspot::server::test
