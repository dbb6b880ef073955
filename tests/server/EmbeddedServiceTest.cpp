// The service in-process, as the game's embedded backend runs it: rivals keep the tournament alive, and two
// service instances on one database give the same positions.
#include "ServiceFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace twinspot::server::test {
namespace {

using nlohmann::json;

// Drives the service inside the test process, on a clock the tests move by hand, through the same
// operation names and JSON bodies that a network client would send. The tests sign players in,
// make calls with the tickets, and compare the JSON answers, or in the last test the stored
// events. Two of them build a second Service on the first one's pool and clock: one database and
// one time, but two objects, so a write through one has to show in a read through the other.
// Sessions end with time, so a jump of days needs a new login before the next call.
TEST(EmbeddedService, RivalsFillTheCohortAndMoveThroughThePeriod) {
    auto settings = InProcessService::Defaults();
    settings.RivalCount = 300;
    settings.TournamentReset = "Week";
    // One hour into a weekly period, so that the later jumps land on Thursday 01:00 of the same
    // week (3 days) and on Tuesday 01:00 of the next (5 days more).
    InProcessService backend(settings, 1767571200000 + 3600 * 1000); // Monday 2026-01-05 01:00 UTC
    const auto [ticket, id] = backend.Login("embedded-player");
    // A value of 0 adds no points but gives the player an entry, so the window around the player
    // has to contain the player's own id.
    backend.Data("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", 0}}}}},
                 ticket);
    const json request = {{"StatisticName", "Tournament"}, {"MaxResultsCount", 50}};
    const auto first = backend.Data("GetLeaderboardAroundPlayer", request, ticket);
    ASSERT_EQ(first["Leaderboard"].size(), 50u) << "a full cohort";
    bool found = false;
    for (std::size_t i = 0; i < first["Leaderboard"].size(); ++i) {
        const auto& entry = first["Leaderboard"][i];
        // Positions are counted over the whole board, not within the window: if the first entry
        // stands at 120, the entry at index 3 must say 123.
        EXPECT_EQ(entry["Position"], first["Leaderboard"][0]["Position"].get<int>() + static_cast<int>(i));
        found = found || entry["PlayFabId"] == id;
        if (entry["PlayFabId"] != id) {
            EXPECT_FALSE(entry["DisplayName"].get<std::string>().empty());
        }
    }
    EXPECT_TRUE(found);

    // Sessions last a day: each look after a jump in time signs in again.
    const auto top = [&] {
        const auto fresh = backend.Login("embedded-player").first;
        // The values of up to 100 entries are summed, so rivals may change places between two
        // looks without disturbing the comparison.
        const auto board = backend.Data("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}, {"MaxResultsCount", 100}},
                                        fresh);
        std::int64_t total = 0;
        for (const auto& entry : board["Leaderboard"]) {
            total += entry["StatValue"].get<std::int64_t>();
        }
        return total;
    };
    const auto early = top();
    backend.Clock.Advance(3LL * 24 * 3600 * 1000);
    const auto later = top();
    EXPECT_GT(later, early) << "rival values grow through the period";
    // Eight days after the start one weekly reset has passed, so the version goes from 0 to 1.
    backend.Clock.Advance(5LL * 24 * 3600 * 1000);
    const auto next = backend.Data("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}},
                                   backend.Login("embedded-player").first);
    EXPECT_EQ(next["Version"], 1);
    // With 300 rivals the board is longer than this; 10 is the page size when the request names no
    // MaxResultsCount.
    EXPECT_EQ(next["Leaderboard"].size(), 10u) << "the new period is alive from its start";
}

// Neither instance may answer from a view of the board that the other has since changed, so every
// write is followed by the same read through both.
TEST(EmbeddedService, TwoInstancesOnOneDatabaseAgreeOnPositions) {
    InProcessService first;
    // Declared after the first instance and therefore destroyed before it, while the pool and the
    // clock it was given still exist.
    Service second(*first.Pool, first.Clock, InProcessService::Defaults());
    const auto call = [](Service& service, const std::string& operation, const json& body, const std::string& t) {
        Request request{operation, body.dump(), "application/json", t, false, "127.0.0.1"};
        return json::parse(service.Handle(request).Body);
    };
    std::vector<std::string> tickets;
    for (int i = 0; i < 6; ++i) {
        tickets.push_back(first.Login("shared-" + std::to_string(i)).first);
    }
    for (int i = 0; i < 6; ++i) {
        // Even players are written through the first instance and odd ones through the second. The
        // values run 0, 100, 200, 0, 100, 200, so players 0 and 3, 1 and 4, 2 and 5 tie, and each
        // tie is made of one write per instance.
        auto& writer = i % 2 == 0 ? *first.Backend : second;
        call(writer, "UpdatePlayerStatistics",
             {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", (i % 3) * 100}}}}}, tickets[static_cast<std::size_t>(i)]);
        const json read = {{"StatisticName", "Tournament"}, {"StartPosition", 0}};
        // The whole data objects are compared, so order, positions and version have to agree as
        // well as the values.
        EXPECT_EQ(call(*first.Backend, "GetLeaderboard", read, tickets[0])["data"],
                  call(second, "GetLeaderboard", read, tickets[0])["data"])
            << "after write " << i;
    }
}

// Renames and first names given through one instance have to reach boards and friend lists read
// through the other, even after both have already answered with the older names.
TEST(EmbeddedService, RenamesThroughOneInstanceShowOnTheOthersBoard) {
    InProcessService backend;
    Service& first = *backend.Backend;
    Service second(*backend.Pool, backend.Clock, InProcessService::Defaults());
    const auto call = [](Service& service, const std::string& operation, const json& body, const std::string& t) {
        Request request{operation, body.dump(), "application/json", t, false, "127.0.0.1"};
        return json::parse(service.Handle(request).Body);
    };
    const auto namesOn = [&](Service& service, const std::string& ticket) {
        std::map<std::string, std::string> names;
        const auto board = call(service, "GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}},
                                ticket)["data"]["Leaderboard"];
        for (const auto& entry : board) {
            // An entry without a name becomes an empty string. A player missing from the board is
            // different: the later at() throws for it.
            names[entry["PlayFabId"]] = entry.value("DisplayName", "");
        }
        return names;
    };
    std::vector<std::pair<std::string, std::string>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(backend.Login("renamer-" + std::to_string(i)));
        // A player appears on the board only with a value, so each gets one (10, 20, 30) before
        // names are compared.
        call(second, "UpdatePlayerStatistics",
             {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", 10 * (i + 1)}}}}}, players.back().first);
    }
    const auto& [ticket, id] = players[0];
    call(first, "UpdateUserTitleDisplayName", {{"DisplayName", "Before"}}, ticket);
    // Both instances now hold the names; each rename afterwards must reach both.
    EXPECT_EQ(namesOn(first, ticket).at(id), "Before");
    EXPECT_EQ(namesOn(second, ticket).at(id), "Before");
    EXPECT_EQ(namesOn(second, ticket).at(players[1].second), "") << "a player without a name";
    // The renames alternate, so each instance both makes a change and has to learn of one made by
    // the other; the third returns to the first instance after a change from outside.
    const std::vector<std::pair<Service*, std::string>> renames = {
        {&first, "After One"}, {&second, "After Two"}, {&first, "After Three"}};
    for (const auto& [service, name] : renames) {
        ASSERT_EQ(call(*service, "UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket)["code"], 200);
        EXPECT_EQ(namesOn(first, ticket).at(id), name);
        EXPECT_EQ(namesOn(second, ticket).at(id), name);
    }
    call(second, "UpdateUserTitleDisplayName", {{"DisplayName", "Named Late"}}, players[1].first);
    // Both instances have already shown this player as nameless, so a remembered lack of a name
    // has to give way too, not just a remembered name.
    EXPECT_EQ(namesOn(first, ticket).at(players[1].second), "Named Late") << "first named after the board was read";
    const auto friends = call(first, "AddFriend", {{"FriendPlayFabId", players[2].second}}, ticket);
    ASSERT_EQ(friends["code"], 200);
    // The friend is renamed through the second instance after the friendship was made through the
    // first, and the list is then read through the first.
    call(second, "UpdateUserTitleDisplayName", {{"DisplayName", "Pal Renamed"}}, players[2].first);
    const auto list = call(first, "GetFriendsList", json::object(), ticket)["data"]["Friends"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["TitleDisplayName"], "Pal Renamed");
}

// Events are counted in the database rather than through an answer. The counts of 3 and 1 also
// show that the logins add no events of their own to these totals.
TEST(EmbeddedService, PlayerEventsAreStoredPerPlayer) {
    InProcessService backend;
    const auto [ticket, id] = backend.Login("event-writer");
    const auto [otherTicket, otherId] = backend.Login("someone-else");
    for (int i = 0; i < 3; ++i) {
        backend.Data("WritePlayerEvent", {{"EventName", "level_won"}, {"Body", {{"level", i}}}}, ticket);
    }
    backend.Data("WritePlayerEvent", {{"EventName", "app_start"}}, otherTicket);
    auto db = backend.Pool->Acquire();
    // The service's public id is text while the storage wants its own key; the result is
    // dereferenced unchecked, which relies on the id having come from a login.
    EXPECT_EQ(Storage::CountEvents(*db, *Service::PlayerIdOf(id)), 3);
    EXPECT_EQ(Storage::CountEvents(*db, *Service::PlayerIdOf(otherId)), 1);
}

} // namespace
} // namespace twinspot::server::test
