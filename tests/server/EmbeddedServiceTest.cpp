// The service in-process, as the game's embedded backend runs it: rivals keep the tournament alive, and two
// service instances on one database give the same positions.
#include "ServiceFixture.h"

#include <gtest/gtest.h>

namespace twinspot::server::test {
namespace {

using nlohmann::json;

TEST(EmbeddedService, RivalsFillTheCohortAndMoveThroughThePeriod) {
    auto settings = InProcessService::Defaults();
    settings.RivalCount = 300;
    settings.TournamentReset = "Week";
    InProcessService backend(settings, 1767571200000 + 3600 * 1000); // Monday 2026-01-05 01:00 UTC
    const auto [ticket, id] = backend.Login("embedded-player");
    backend.Data("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", 0}}}}},
                 ticket);
    const json request = {{"StatisticName", "Tournament"}, {"MaxResultsCount", 50}};
    const auto first = backend.Data("GetLeaderboardAroundPlayer", request, ticket);
    ASSERT_EQ(first["Leaderboard"].size(), 50u) << "a full cohort";
    bool found = false;
    for (std::size_t i = 0; i < first["Leaderboard"].size(); ++i) {
        const auto& entry = first["Leaderboard"][i];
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
        const auto board = backend.Data("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0},
                                                           {"MaxResultsCount", 100}},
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
    backend.Clock.Advance(5LL * 24 * 3600 * 1000);
    const auto next = backend.Data("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}},
                                   backend.Login("embedded-player").first);
    EXPECT_EQ(next["Version"], 1);
    EXPECT_EQ(next["Leaderboard"].size(), 10u) << "the new period is alive from its start";
}

TEST(EmbeddedService, TwoInstancesOnOneDatabaseAgreeOnPositions) {
    InProcessService first;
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
        auto& writer = i % 2 == 0 ? *first.Backend : second;
        call(writer, "UpdatePlayerStatistics",
             {{"Statistics", {{{"StatisticName", "Tournament"}, {"Value", (i % 3) * 100}}}}}, tickets[static_cast<std::size_t>(i)]);
        const json read = {{"StatisticName", "Tournament"}, {"StartPosition", 0}};
        EXPECT_EQ(call(*first.Backend, "GetLeaderboard", read, tickets[0])["data"],
                  call(second, "GetLeaderboard", read, tickets[0])["data"])
            << "after write " << i;
    }
}

TEST(EmbeddedService, PlayerEventsAreStoredPerPlayer) {
    InProcessService backend;
    const auto [ticket, id] = backend.Login("event-writer");
    const auto [otherTicket, otherId] = backend.Login("someone-else");
    for (int i = 0; i < 3; ++i) {
        backend.Data("WritePlayerEvent", {{"EventName", "level_won"}, {"Body", {{"level", i}}}}, ticket);
    }
    backend.Data("WritePlayerEvent", {{"EventName", "app_start"}}, otherTicket);
    auto db = backend.Pool->Acquire();
    EXPECT_EQ(Storage::CountEvents(*db, *Service::PlayerIdOf(id)), 3);
    EXPECT_EQ(Storage::CountEvents(*db, *Service::PlayerIdOf(otherId)), 1);
}

} // namespace
} // namespace twinspot::server::test
