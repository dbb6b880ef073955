// The protocol suite: real twinspot-server processes over loopback HTTP. With TWINSPOT_POSTGRES set to a
// connection string, two servers share that PostgreSQL database and every test spreads its calls over both;
// otherwise one server runs on a fresh SQLite file.
#include "ServerHarness.h"

#include "protocol/ProtocolTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace twinspot::server::test {
namespace {

using nlohmann::json;

constexpr std::int64_t PERIOD_MILLIS = 10 * 60 * 1000;
constexpr std::int64_t HOUR_MILLIS = 3600 * 1000;

class ProtocolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _dir = TemporaryDirectory();
        _now = *protocol::ParseUtc("2026-01-05T00:00:30Z");
        WriteClock();
        std::ofstream(_dir + "/secret") << "0123456789abcdef0123456789abcdef-test-only-key";
        std::filesystem::create_directories(_dir + "/config");
        std::ofstream(_dir + "/config/common.json") << R"({"MaxEnergy":5})";
        std::ofstream(_dir + "/config/levels.json") << R"([1,2,3])";
        std::filesystem::create_directories(_dir + "/content/pictures");
        std::ofstream(_dir + "/content/pictures/a.json") << R"({"id":"a"})";
        std::ofstream(_dir + "/outside.txt") << "secret";
        const char* postgres = std::getenv("TWINSPOT_POSTGRES");
        _database = postgres != nullptr ? std::string("postgres:") + postgres : "sqlite:" + _dir + "/test.db";
        const int servers = postgres != nullptr ? 2 : 1;
        std::vector<int> ports;
        for (int i = 0; i < servers; ++i) {
            _servers.push_back(std::make_unique<ServerProcess>(ServerArgs("100000")));
            ports.push_back(_servers.back()->Port());
        }
        _api = std::make_unique<ApiClient>(ports);
    }

    static void TearDownTestSuite() {
        _api.reset();
        for (auto& server : _servers) {
            EXPECT_EQ(server->Stop(), 0) << "a server did not shut down cleanly on SIGTERM";
        }
        _servers.clear();
        std::filesystem::remove_all(_dir);
    }

    static std::vector<std::string> ServerArgs(const std::string& loginsPerMinute) {
        return {"--listen", "127.0.0.1:0", "--db", _database, "--config", _dir + "/config", "--content",
                _dir + "/content", "--secret-file", _dir + "/secret", "--reset", "Minutes:10", "--rivals", "0",
                "--test-clock", _dir + "/clock", "--logins-per-minute", loginsPerMinute, "--calls-per-minute",
                "100000", "--quiet"};
    }

    static void WriteClock() {
        const auto temporary = _dir + "/clock.tmp";
        std::ofstream(temporary) << _now;
        std::filesystem::rename(temporary, _dir + "/clock");
    }
    static void Advance(std::int64_t millis) {
        _now += millis;
        WriteClock();
    }
    // Moves to the start of a new statistic period, where the leaderboard is empty.
    static void NextPeriod() {
        _now = (_now / PERIOD_MILLIS + 1) * PERIOD_MILLIS + 1000;
        WriteClock();
    }

    struct Player {
        std::string Id;
        std::string Ticket;
    };

    static std::string Unique(const std::string& base) {
        static std::mt19937_64 random(std::random_device{}());
        return base + std::to_string(random() % 1000000000);
    }

    static Player Login(const std::string& customId = Unique("player-")) {
        const auto answer = _api->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", customId}, {"CreateAccount", true}});
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        return {answer.Body["data"]["PlayFabId"], answer.Body["data"]["SessionTicket"]};
    }

    static void Score(const Player& player, int value) {
        const auto answer = _api->Call(
            "UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", value}}}}},
            player.Ticket);
        ASSERT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
    }

    static json Board(const std::string& operation, const Player& caller, json request) {
        request["StatisticName"] = "Tournament";
        const auto answer = _api->Call(operation, request, caller.Ticket);
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        return answer.Body["data"];
    }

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
    inline static std::int64_t _now = 0;
    inline static std::vector<std::unique_ptr<ServerProcess>> _servers;
    inline static std::unique_ptr<ApiClient> _api;
};

TEST_F(ProtocolTest, LoginCreatesTheAccountThenFindsIt) {
    const auto customId = Unique("device-");
    const json request = {{"TitleId", "TWINSPOT"}, {"CustomId", customId}, {"CreateAccount", true}};
    const auto first = _api->Call("LoginWithCustomID", request);
    ASSERT_EQ(first.HttpStatus, 200) << first.Body.dump();
    EXPECT_EQ(first.Body["code"], 200);
    EXPECT_EQ(first.Body["status"], "OK");
    EXPECT_TRUE(first.Body["data"]["NewlyCreated"].get<bool>());
    EXPECT_FALSE(first.Body["data"].contains("LastLoginTime"));
    EXPECT_GE(first.Body["data"]["SessionTicket"].get<std::string>().size(), 32u);

    const auto second = _api->Call("LoginWithCustomID", request);
    EXPECT_FALSE(second.Body["data"]["NewlyCreated"].get<bool>());
    EXPECT_EQ(second.Body["data"]["PlayFabId"], first.Body["data"]["PlayFabId"]);
    EXPECT_NE(second.Body["data"]["SessionTicket"], first.Body["data"]["SessionTicket"]);
    EXPECT_TRUE(second.Body["data"].contains("LastLoginTime"));

    const auto device = _api->Call("LoginWithAndroidDeviceID", {{"TitleId", "TWINSPOT"},
                                                                {"AndroidDeviceId", customId},
                                                                {"CreateAccount", true},
                                                                {"OS", "Android 14"},
                                                                {"AndroidDevice", "Pixel"}});
    EXPECT_TRUE(device.Body["data"]["NewlyCreated"].get<bool>()) << "device ids and custom ids are separate logins";

    ExpectError(_api->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("nobody-")}}), 400,
                "AccountNotFound", 1001);
    ExpectError(_api->Call("LoginWithCustomID", {{"TitleId", "OTHER"}, {"CustomId", customId}}), 400,
                "InvalidTitleId", 1004);
}

TEST_F(ProtocolTest, CallsWithoutAValidTicketAreNotAuthenticated) {
    const auto player = Login();
    ExpectError(_api->Call("GetAccountInfo", json::object()), 401, "NotAuthenticated", 1074);
    ExpectError(_api->Call("GetAccountInfo", json::object(), "0123456789abcdef0123456789abcdef0123456789abcdef"), 401,
                "NotAuthenticated", 1074);
    ExpectError(_api->Call("GetAccountInfo", json::object(), player.Ticket + "0"), 401, "NotAuthenticated", 1074);

    const auto reported = _api->Call("GetAccountInfo", json::object(), "", {{"X-ReportErrorAsSuccess", "true"}});
    EXPECT_EQ(reported.HttpStatus, 200);
    EXPECT_EQ(reported.Body["code"], 401);
    EXPECT_EQ(reported.Body["errorCode"], 1074);

    EXPECT_EQ(_api->Call("GetAccountInfo", json::object(), player.Ticket).HttpStatus, 200);
    Advance(25 * HOUR_MILLIS);
    ExpectError(_api->Call("GetAccountInfo", json::object(), player.Ticket), 401, "NotAuthenticated", 1074);
}

TEST_F(ProtocolTest, ErrorsComeInTheEnvelope) {
    const auto player = Login();
    const httplib::Headers auth = {{"X-Authorization", player.Ticket}};
    ExpectError(_api->Raw("/Client/GetAccountInfo", "{not json", "application/json", auth), 400, "InvalidParams", 1000);
    ExpectError(_api->Raw("/Client/GetAccountInfo", "[]", "application/json", auth), 400, "InvalidParams", 1000);
    ExpectError(_api->Raw("/Client/GetAccountInfo", "{}", "text/plain", auth), 400, "InvalidContentType", 1144);
    ExpectError(_api->Call("NoSuchOperation", json::object(), player.Ticket), 404, "APINotFound", 1123);
    ExpectError(_api->Raw("/Client/GetAccountInfo", std::string(70 * 1024, ' '), "application/json", auth), 413,
                "InvalidParams", 1000);

    const auto typed = _api->Call("GetLeaderboard", {{"StatisticName", 5}, {"StartPosition", "zero"}}, player.Ticket);
    ExpectError(typed, 400, "InvalidParams", 1000);
    EXPECT_TRUE(typed.Body["errorDetails"].contains("StatisticName")) << typed.Body.dump();
    EXPECT_TRUE(typed.Body["errorDetails"].contains("StartPosition")) << typed.Body.dump();
}

TEST_F(ProtocolTest, DisplayNamesFollowTheRules) {
    const auto player = Login();
    const auto other = Login();
    const auto suffix = std::to_string(100000 + std::stoll(Unique("")) % 900000);
    struct Case {
        std::string Name;
        bool Accepted;
    };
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
    };
    for (const auto& c : cases) {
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
    std::string shouted = name;
    for (auto& c : shouted) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ExpectError(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", shouted}}, other.Ticket), 400,
                "NameNotAvailable", 1058);
    const auto info = _api->Call("GetAccountInfo", json::object(), player.Ticket);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"], name);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["PlayFabId"], player.Id);
    EXPECT_FALSE(info.Body["data"]["AccountInfo"].contains("FacebookInfo"));
}

TEST_F(ProtocolTest, LeaderboardPositionsKeepTiesInReachingOrder) {
    NextPeriod();
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(Login());
    }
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

    const auto page = Board("GetLeaderboard", players[0], {{"StartPosition", 2}, {"MaxResultsCount", 2}});
    EXPECT_EQ(Ids(page), (std::vector<std::string>{players[3].Id, players[1].Id}));
    EXPECT_EQ(Positions(page), (std::vector<int>{2, 3}));

    // Player 1 reaches 70 after player 3 did: it ranks behind; player 4 now leads the 50s alone.
    Score(players[1], 20);
    board = Board("GetLeaderboard", players[0], {{"StartPosition", 0}});
    EXPECT_EQ(Ids(board), (std::vector<std::string>{players[0].Id, players[2].Id, players[3].Id, players[1].Id,
                                                    players[4].Id}));
    Score(players[4], 50);
    board = Board("GetLeaderboard", players[0], {{"StartPosition", 0}});
    EXPECT_EQ(Ids(board), (std::vector<std::string>{players[0].Id, players[2].Id, players[4].Id, players[3].Id,
                                                    players[1].Id}));
    EXPECT_EQ(Positions(board), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ProtocolTest, AroundPlayerCentresWherePossible) {
    NextPeriod();
    std::vector<Player> players;
    for (int i = 0; i < 9; ++i) {
        players.push_back(Login());
        Score(players.back(), 900 - i * 100);
    }
    const auto around = [&](const Player& who, int count) {
        return Positions(Board("GetLeaderboardAroundPlayer", players[0],
                               {{"PlayFabId", who.Id}, {"MaxResultsCount", count}}));
    };
    EXPECT_EQ(around(players[0], 5), (std::vector<int>{0, 1, 2, 3, 4})) << "top";
    EXPECT_EQ(around(players[4], 5), (std::vector<int>{2, 3, 4, 5, 6})) << "middle";
    EXPECT_EQ(around(players[7], 5), (std::vector<int>{4, 5, 6, 7, 8})) << "near the bottom";
    EXPECT_EQ(around(players[8], 5), (std::vector<int>{4, 5, 6, 7, 8})) << "bottom";
    EXPECT_EQ(around(players[4], 50).size(), 9u) << "fewer entries than asked: all of them";
    const auto outsider = Login();
    EXPECT_EQ(around(outsider, 3), (std::vector<int>{0, 1, 2})) << "a player without a value";
    const auto own = Board("GetLeaderboardAroundPlayer", players[4], {{"MaxResultsCount", 3}});
    EXPECT_EQ(Ids(own), (std::vector<std::string>{players[3].Id, players[4].Id, players[5].Id})) << "the caller";
}

TEST_F(ProtocolTest, ResetStartsANewVersionAndClosesThePrevious) {
    NextPeriod();
    const auto player = Login();
    Score(player, 300);
    const auto before = Board("GetLeaderboard", player, {{"StartPosition", 0}});
    const auto version = before["Version"].get<std::int64_t>();
    const auto nextReset = protocol::ParseUtc(before["NextReset"]);
    ASSERT_TRUE(nextReset.has_value());
    EXPECT_EQ(*nextReset % PERIOD_MILLIS, 0);
    EXPECT_GT(*nextReset, _now);

    NextPeriod();
    const auto after = Board("GetLeaderboard", player, {{"StartPosition", 0}});
    EXPECT_EQ(after["Version"], version + 1);
    EXPECT_TRUE(after["Leaderboard"].empty());
    const auto old = Board("GetLeaderboard", player, {{"StartPosition", 0}, {"UseSpecificVersion", true}, {"Version", version}});
    EXPECT_EQ(old["Version"], version);
    EXPECT_EQ(Ids(old), std::vector<std::string>{player.Id});

    const auto write = [&](std::int64_t v) {
        return _api->Call("UpdatePlayerStatistics",
                          {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", 5}, {"Version", v}}}}},
                          player.Ticket);
    };
    ExpectError(write(version), 400, "StatisticVersionClosedForWrites", 1197);
    ExpectError(write(version + 5), 400, "StatisticVersionInvalid", 1198);
    EXPECT_EQ(write(version + 1).HttpStatus, 200);
    ExpectError(_api->Call("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}, {"UseSpecificVersion", true}, {"Version", version + 5}},
                           player.Ticket),
                400, "LeaderboardVersionNotAvailable", 1277);

    Advance(3 * PERIOD_MILLIS);
    EXPECT_EQ(Board("GetLeaderboard", player, {{"StartPosition", 0}})["Version"], version + 4)
        << "every passed reset counts";
}

TEST_F(ProtocolTest, ProfilesCarryStatisticsPerVersionAndLinkedAccounts) {
    NextPeriod();
    const auto player = Login();
    const auto viewer = Login();
    Score(player, 40);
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
    std::map<std::int64_t, int> values;
    for (const auto& statistic : model["Statistics"]) {
        EXPECT_EQ(statistic["Name"], "Tournament");
        values[statistic["Version"].get<std::int64_t>()] = statistic["Value"];
    }
    EXPECT_EQ(values, (std::map<std::int64_t, int>{{first, 40}, {first + 1, 15}}));
    ASSERT_EQ(model["LinkedAccounts"].size(), 1u);
    EXPECT_EQ(model["LinkedAccounts"][0]["Platform"], "Custom");
    EXPECT_FALSE(model["LinkedAccounts"][0].contains("PlatformUserId")) << "another player's login id is a secret";

    const auto statistics = _api->Call("GetPlayerStatistics", {{"StatisticNames", {"Tournament"}}}, player.Ticket);
    ASSERT_EQ(statistics.Body["data"]["Statistics"].size(), 1u);
    EXPECT_EQ(statistics.Body["data"]["Statistics"][0]["Value"], 15);
    EXPECT_EQ(statistics.Body["data"]["Statistics"][0]["Version"], first + 1);
    ExpectError(_api->Call("GetPlayerProfile", {{"PlayFabId", "0000000000000000"}}, viewer.Ticket), 400,
                "AccountNotFound", 1001);
}

TEST_F(ProtocolTest, StatisticUpdatesAreBounded) {
    NextPeriod();
    const auto player = Login();
    const auto post = [&](const json& value) {
        return _api->Call("UpdatePlayerStatistics",
                          {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", value}}}}}, player.Ticket);
    };
    ExpectError(post(1001), 400, "InvalidParams", 1000);
    ExpectError(post(-1), 400, "InvalidParams", 1000);
    ExpectError(post(4294967296LL), 400, "InvalidParams", 1000);
    ExpectError(post(1.5), 400, "InvalidParams", 1000);
    ExpectError(_api->Call("UpdatePlayerStatistics",
                           {{"Statistics", {{{"StatisticName", "Coins"}, {"Value", 1}}}}}, player.Ticket),
                400, "InvalidParams", 1000);
    _now = (_now / HOUR_MILLIS + 1) * HOUR_MILLIS + 1000;
    WriteClock();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(post(1000).HttpStatus, 200) << "call " << i;
    }
    const auto refused = post(1);
    ExpectError(refused, 429, "APIClientRequestRateLimitExceeded", 1199);
    EXPECT_FALSE(refused.RetryAfter.empty());
    const auto statistics = _api->Call("GetPlayerStatistics", json::object(), player.Ticket);
    EXPECT_EQ(statistics.Body["data"]["Statistics"][0]["Value"], 20000);
}

TEST_F(ProtocolTest, AMatchIsCountedOncePerPlayer) {
    NextPeriod();
    const auto player = Login();
    const auto other = Login();
    const auto post = [&](const Player& who, int value, const json& tags) {
        json body = {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", value}}}}};
        if (!tags.is_null()) {
            body["CustomTags"] = tags;
        }
        return _api->Call("UpdatePlayerStatistics", body, who.Ticket);
    };
    const auto value = [&](const Player& who) {
        const auto statistics = _api->Call("GetPlayerStatistics", json::object(), who.Ticket);
        const auto& list = statistics.Body["data"]["Statistics"];
        return list.empty() ? 0 : list[0]["Value"].get<int>();
    };
    // Resending the same match (as after a lost answer, on either server) adds nothing and still succeeds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(post(player, 395, {{"MatchId", "match-1"}}).HttpStatus, 200) << "attempt " << attempt;
    }
    EXPECT_EQ(value(player), 395);
    EXPECT_EQ(post(player, 100, {{"MatchId", "match-2"}}).HttpStatus, 200);
    EXPECT_EQ(value(player), 495) << "another match counts";
    EXPECT_EQ(post(other, 50, {{"MatchId", "match-1"}}).HttpStatus, 200);
    EXPECT_EQ(value(other), 50) << "match ids are the player's own";
    EXPECT_EQ(post(player, 5, nullptr).HttpStatus, 200);
    EXPECT_EQ(post(player, 5, nullptr).HttpStatus, 200);
    EXPECT_EQ(value(player), 505) << "updates without a match id add every time, as before";
    EXPECT_EQ(post(player, 5, {{"Other", "x"}}).HttpStatus, 200);
    EXPECT_EQ(value(player), 510) << "other tags are ignored";

    ExpectError(post(player, 5, {{"MatchId", ""}}), 400, "InvalidParams", 1000);
    ExpectError(post(player, 5, {{"MatchId", std::string(65, 'm')}}), 400, "InvalidParams", 1000);
    ExpectError(post(player, 5, {{"MatchId", 7}}), 400, "InvalidParams", 1000);
    ExpectError(post(player, 5, "match-3"), 400, "InvalidParams", 1000);
    EXPECT_EQ(value(player), 510) << "refused updates add nothing";
    // A refused update does not mark its match counted: a valid resend of that match counts.
    ExpectError(post(player, 1001, {{"MatchId", "match-4"}}), 400, "InvalidParams", 1000);
    EXPECT_EQ(post(player, 10, {{"MatchId", "match-4"}}).HttpStatus, 200);
    EXPECT_EQ(value(player), 520);
}

TEST_F(ProtocolTest, FriendsByIdNameAndProvider) {
    const auto me = Login();
    const auto friendById = Login();
    const auto friendByName = Login();
    const auto name = Unique("Pal");
    ASSERT_EQ(_api->Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, friendByName.Ticket).HttpStatus, 200);

    const auto added = _api->Call("AddFriend", {{"FriendPlayFabId", friendById.Id}}, me.Ticket);
    EXPECT_EQ(added.Body["data"]["Created"], true) << added.Body.dump();
    EXPECT_EQ(_api->Call("AddFriend", {{"FriendTitleDisplayName", name}}, me.Ticket).HttpStatus, 200);
    ExpectError(_api->Call("AddFriend", {{"FriendPlayFabId", friendById.Id}}, me.Ticket), 400, "UsersAlreadyFriends",
                1183);
    ExpectError(_api->Call("AddFriend", {{"FriendTitleDisplayName", Unique("Nobody")}}, me.Ticket), 400,
                "AccountNotFound", 1001);
    ExpectError(_api->Call("AddFriend", {{"FriendPlayFabId", me.Id}}, me.Ticket), 400, "InvalidParams", 1000);

    // A provider friend: both link Facebook, one declares the other at sign-in.
    const auto social = Login();
    const auto socialLogin = _api->Raw("/Identity/Facebook/Login", json({{"DisplayName", "Sam Social"}}).dump(),
                                       "application/json", {{"X-Authorization", social.Ticket}});
    ASSERT_EQ(socialLogin.HttpStatus, 200) << socialLogin.Body.dump();
    const auto socialId = socialLogin.Body["data"]["ProviderUserId"].get<std::string>();
    ASSERT_EQ(_api->Call("LinkFacebookAccount", {{"AccessToken", socialLogin.Body["data"]["AccessToken"]}},
                         social.Ticket)
                  .HttpStatus,
              200);
    const auto myLogin = _api->Raw("/Identity/Facebook/Login",
                                   json({{"DisplayName", "Me"}, {"Friends", {socialId}}}).dump(), "application/json",
                                   {{"X-Authorization", me.Ticket}});
    ASSERT_EQ(_api->Call("LinkFacebookAccount", {{"AccessToken", myLogin.Body["data"]["AccessToken"]}}, me.Ticket)
                  .HttpStatus,
              200);

    const auto list = [&](bool facebook) {
        const auto answer = _api->Call("GetFriendsList", {{"IncludeFacebookFriends", facebook}, {"ProfileConstraints", {{"ShowDisplayName", true}}}},
                                       me.Ticket);
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        std::map<std::string, json> friends;
        for (const auto& info : answer.Body["data"]["Friends"]) {
            friends[info["FriendPlayFabId"]] = info;
        }
        return friends;
    };
    const auto withoutFacebook = list(false);
    EXPECT_EQ(withoutFacebook.size(), 2u);
    ASSERT_TRUE(withoutFacebook.contains(friendByName.Id));
    EXPECT_EQ(withoutFacebook.at(friendByName.Id)["TitleDisplayName"], name);
    EXPECT_EQ(withoutFacebook.at(friendByName.Id)["Profile"]["DisplayName"], name);
    const auto withFacebook = list(true);
    EXPECT_EQ(withFacebook.size(), 3u);
    ASSERT_TRUE(withFacebook.contains(social.Id));
    EXPECT_EQ(withFacebook.at(social.Id)["FacebookInfo"]["FacebookId"], socialId);
    // The declaration counts both ways round.
    const auto theirs = _api->Call("GetFriendsList", {{"IncludeFacebookFriends", true}}, social.Ticket);
    ASSERT_EQ(theirs.Body["data"]["Friends"].size(), 1u);
    EXPECT_EQ(theirs.Body["data"]["Friends"][0]["FriendPlayFabId"], me.Id);
}

TEST_F(ProtocolTest, FacebookLinkAcceptsOnlyOwnFreshSignedTokens) {
    const auto player = Login();
    const auto stranger = Login();
    const auto signIn = [&](const Player& who, const std::string& provider) {
        const auto answer = _api->Raw("/Identity/" + provider + "/Login", json({{"DisplayName", "Robin Hood"}}).dump(),
                                      "application/json", {{"X-Authorization", who.Ticket}});
        EXPECT_EQ(answer.HttpStatus, 200) << answer.Body.dump();
        return answer.Body["data"];
    };
    const auto link = [&](const Player& who, const std::string& token) {
        return _api->Call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, who.Ticket);
    };
    ExpectError(_api->Raw("/Identity/Facebook/Login", R"({"DisplayName":"x"})", "application/json"), 401,
                "NotAuthenticated", 1074);
    const auto identity = signIn(player, "Facebook");
    EXPECT_EQ(identity["FirstName"], "Robin");
    const std::string token = identity["AccessToken"];

    std::string forged = token;
    forged[forged.size() - 2] = forged[forged.size() - 2] == 'A' ? 'B' : 'A';
    ExpectError(link(player, forged), 400, "InvalidFacebookToken", 1013);
    ExpectError(link(player, "not-a-token"), 400, "InvalidFacebookToken", 1013);
    {
        SCOPED_TRACE("someone else's token");
        ExpectError(link(stranger, token), 400, "InvalidFacebookToken", 1013);
    }
    {
        SCOPED_TRACE("another provider's token");
        ExpectError(link(player, signIn(player, "Google")["AccessToken"]), 400, "InvalidFacebookToken", 1013);
    }

    ExpectError(_api->Call("UnlinkFacebookAccount", json::object(), player.Ticket), 400, "AccountNotLinked", 1014);
    ASSERT_EQ(link(player, token).HttpStatus, 200);
    EXPECT_EQ(link(player, token).HttpStatus, 200) << "linking the same account again";
    const auto info = _api->Call("GetAccountInfo", json::object(), player.Ticket);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["FacebookInfo"]["FacebookId"], identity["ProviderUserId"]);
    EXPECT_EQ(info.Body["data"]["AccountInfo"]["FacebookInfo"]["FullName"], "Robin");
    const auto profile = _api->Call("GetPlayerProfile", {{"PlayFabId", player.Id}, {"ProfileConstraints", {{"ShowLinkedAccounts", true}}}},
                                    stranger.Ticket);
    bool facebookShown = false;
    for (const auto& account : profile.Body["data"]["PlayerProfile"]["LinkedAccounts"]) {
        facebookShown = facebookShown ||
                        (account["Platform"] == "Facebook" && account["PlatformUserId"] == identity["ProviderUserId"]);
    }
    EXPECT_TRUE(facebookShown) << profile.Body.dump();

    EXPECT_EQ(_api->Call("UnlinkFacebookAccount", json::object(), player.Ticket).HttpStatus, 200);
    EXPECT_FALSE(_api->Call("GetAccountInfo", json::object(), player.Ticket).Body["data"]["AccountInfo"].contains("FacebookInfo"));
    ExpectError(_api->Call("UnlinkFacebookAccount", json::object(), player.Ticket), 400, "AccountNotLinked", 1014);

    const auto later = Login();
    const std::string stale = signIn(later, "Facebook")["AccessToken"];
    Advance(61 * 60 * 1000);
    SCOPED_TRACE("an expired token");
    ExpectError(link(later, stale), 400, "InvalidFacebookToken", 1013);
}

TEST_F(ProtocolTest, TitleDataEventsAndContent) {
    const auto player = Login();
    const auto all = _api->Call("GetTitleData", json::object(), player.Ticket);
    EXPECT_EQ(all.Body["data"]["Data"], json({{"common", R"({"MaxEnergy":5})"}, {"levels", "[1,2,3]"}}));
    const auto some = _api->Call("GetTitleData", {{"Keys", {"levels", "missing"}}}, player.Ticket);
    EXPECT_EQ(some.Body["data"]["Data"], json({{"levels", "[1,2,3]"}}));

    const auto event = _api->Call("WritePlayerEvent", {{"EventName", "level_won"}, {"Body", {{"level", 3}}}, {"Timestamp", "2026-01-05T10:00:00.000Z"}},
                                  player.Ticket);
    EXPECT_EQ(event.HttpStatus, 200) << event.Body.dump();
    EXPECT_FALSE(event.Body["data"]["EventId"].get<std::string>().empty());
    ExpectError(_api->Call("WritePlayerEvent", {{"EventName", "bad name; DROP TABLE"}}, player.Ticket), 400,
                "InvalidParams", 1000);
    ExpectError(_api->Call("WritePlayerEvent", {{"EventName", "x"}, {"Timestamp", "yesterday"}}, player.Ticket), 400,
                "InvalidParams", 1000);

    const auto file = _api->Get("/Content/pictures/a.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, R"({"id":"a"})");
    for (const auto* path : {"/Content/../outside.txt", "/Content/pictures/../../outside.txt",
                             "/Content/%2e%2e/outside.txt", "/Content/pictures/missing.json"}) {
        const auto refused = _api->Get(path);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 404) << path;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << path;
    }
    const auto health = _api->Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST_F(ProtocolTest, ABurstOfLoginsFromOneAddressIsThrottled) {
    ServerProcess strict(ServerArgs("6"));
    auto client = std::make_unique<ApiClient>(std::vector<int>{strict.Port()});
    int throttled = 0;
    std::string retryAfter;
    for (int i = 0; i < 12; ++i) {
        const auto answer = client->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("burst-")}, {"CreateAccount", true}});
        if (answer.HttpStatus == 429) {
            ++throttled;
            retryAfter = answer.RetryAfter;
            EXPECT_EQ(answer.Body["errorCode"], 1199);
            EXPECT_GE(answer.Body["retryAfterSeconds"].get<int>(), 1);
        }
    }
    EXPECT_GE(throttled, 6);
    EXPECT_GE(std::atoi(retryAfter.c_str()), 1);
    client.reset();
    EXPECT_EQ(strict.Stop(), 0);
}

TEST_F(ProtocolTest, TheAccessLogHasALinePerRequestAndNoSecret) {
    auto args = ServerArgs("100000");
    ASSERT_EQ(args.back(), "--quiet");
    args.pop_back();
    const auto logFile = _dir + "/access.log";
    ServerProcess logged(args, logFile);
    auto client = std::make_unique<ApiClient>(std::vector<int>{logged.Port()});
    const auto login = client->Call("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", Unique("logged-")}, {"CreateAccount", true}});
    const std::string ticket = login.Body["data"]["SessionTicket"];
    client->Call("GetAccountInfo", json::object(), ticket);
    client->Call("GetAccountInfo", json::object(), ticket + "0");
    const auto identity = client->Raw("/Identity/Facebook/Login", R"({"DisplayName":"Log Reader"})", "application/json",
                                      {{"X-Authorization", ticket}});
    const std::string token = identity.Body["data"]["AccessToken"];
    client->Call("LinkFacebookAccount", {{"AccessToken", token}}, ticket);
    ASSERT_TRUE(client->Get("/healthz"));
    client.reset();
    EXPECT_EQ(logged.Stop(), 0);

    std::ifstream in(logFile);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::size_t accessLines = 0;
    for (std::size_t at = text.find("access "); at != std::string::npos; at = text.find("\naccess ", at + 1)) {
        ++accessLines;
    }
    EXPECT_EQ(accessLines, 6u) << text;
    EXPECT_NE(text.find("/Client/LinkFacebookAccount 200"), std::string::npos) << text;
    for (const auto& secret : {ticket, token, std::string("0123456789abcdef0123456789abcdef-test-only-key")}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << "the log shows a secret: " << text;
    }
    EXPECT_EQ(text.find(ticket.substr(0, 16)), std::string::npos) << "not even part of a ticket";
}

TEST(ServerCommandLine, HelpVersionAndBadArguments) {
    EXPECT_EQ(RunServerToExit({"--help"}), 0);
    EXPECT_EQ(RunServerToExit({"--version"}), 0);
    EXPECT_EQ(RunServerToExit({"--bogus"}), 2);
    EXPECT_EQ(RunServerToExit({"--listen", "nowhere"}), 2);
    EXPECT_EQ(RunServerToExit({"--db", "mysql:x"}), 2);
    EXPECT_EQ(RunServerToExit({"--reset", "Fortnight"}), 2);
    EXPECT_EQ(RunServerToExit({"--db"}), 2);
}

} // namespace
} // namespace twinspot::server::test
