/*
 * Runs a PlayFabClient against the embedded backend and checks that accounts persist on disk, that
 * an unusable data folder ends in an error, and that WaitIdle leaves the replies queued. Each test
 * builds a queue, a transport over that queue and a client over the transport, in that order,
 * because each refers to the one before. Handlers run when the test pumps or drains the queue, so
 * plain locals captured by reference are enough to collect results.
 */
#include "platform/backend/client/EmbeddedBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/MainThreadQueue.h"
#include "platform/backend/client/PlayFabClient.h"
#include "service/ServerClock.h"
#include "support/PumpUntil.h"

namespace twinspot {
namespace {

using twinspot::test_support::PumpUntil;

class EmbeddedBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's data.
        // Tests within one process share this path, so it is cleared both before and after each of
        // them.
        folder = std::filesystem::temp_directory_path() / ("twinspot-embedded-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(EmbeddedBackendTest, AccountSurvivesARestartAndTheTournamentHasRivals) {
    MainThreadQueue queue;
    server::ManualServerClock clock(1'767'000'000'000); // a fixed moment in 2025
    std::string firstId;
    // Each pass is one run of the app: its transport and client are destroyed at the end of the
    // pass, so the second login can find the account only through what the first left in the
    // folder.
    for (int run = 0; run < 2; ++run) {
        auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {{"CommonConfig", "{}"}}, &clock, 0});
        PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
        std::optional<protocol::LoginResult> login;
        client.LoginWithAndroidDeviceID(
            "device-42", true, [&](const protocol::LoginResult& r) { login = r; },
            [](const PlayFabError& e) { FAIL() << e.GenerateErrorReport("login"); });
        ASSERT_TRUE(PumpUntil(queue, [&] { return login.has_value(); }));
        EXPECT_EQ(login->NewlyCreated, run == 0);
        if (run == 0) {
            firstId = login->PlayFabId;
        } else {
            EXPECT_EQ(login->PlayFabId, firstId) << "the account lives in the data folder";
        }
    }
    EXPECT_TRUE(std::filesystem::exists(folder / EmbeddedBackend::DATABASE_FILE));
    // file_size throws when the file does not exist, so this also proves that the file was
    // written.
    EXPECT_GE(std::filesystem::file_size(folder / EmbeddedBackend::KEY_FILE), 32u);

    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    bool loggedIn = false;
    client.LoginWithAndroidDeviceID(
        "device-42", true, [&](const protocol::LoginResult&) { loggedIn = true; }, nullptr);
    ASSERT_TRUE(PumpUntil(queue, [&] { return loggedIn; }));
    std::optional<protocol::GetLeaderboardResult> board;
    clock.Advance(12LL * 3600 * 1000); // rivals' values grow through the period
    client.Call<protocol::GetLeaderboardResult>(
        "GetLeaderboard", nlohmann::json{{"StatisticName", "Tournament"}, {"StartPosition", 0}, {"MaxResultsCount", 50}},
        [&](const protocol::GetLeaderboardResult& r) { board = r; },
        [](const PlayFabError& e) { FAIL() << e.GenerateErrorReport("GetLeaderboard"); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return board.has_value(); }));
    // One account was created in this folder, device-42, so a full page of 50 needs at least 49
    // rows that belong to others.
    EXPECT_EQ(board->Leaderboard.size(), 50u);
}

TEST_F(EmbeddedBackendTest, AnUnusableFolderEndsEveryCallWithNoAnswer) {
    std::filesystem::create_directories(folder);
    // A regular file where the path needs a directory makes file/data impossible to create. The
    // temporary stream closes at the end of this statement, so the file is in place before the
    // transport is made.
    std::ofstream(folder / "file") << "not a folder";
    MainThreadQueue queue;
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder / "file" / "data", {}, nullptr, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    std::optional<PlayFabError> error;
    client.LoginWithAndroidDeviceID("d", true, nullptr, [&](const PlayFabError& e) { error = e; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return error.has_value(); }));
    EXPECT_EQ(error->HttpCode, 0);
    EXPECT_FALSE(client.IsReachable());
}

TEST_F(EmbeddedBackendTest, WaitIdleReturnsWithEveryReplyWaitingForTheMainThread) {
    // What headless runs rely on: after WaitIdle, one drain of the main-thread queue delivers every reply.
    MainThreadQueue queue;
    server::ManualServerClock clock(1'767'000'000'000);
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    int answers = 0;
    for (int i = 0; i < 3; ++i) {
        client.LoginWithCustomID(
            "player-" + std::to_string(i), true, [&](const protocol::LoginResult&) { ++answers; },
            nullptr);
    }
    transport->WaitIdle();
    EXPECT_EQ(answers, 0) << "replies come through the main-thread queue only";
    queue.Drain();
    EXPECT_EQ(answers, 3);
}

} // namespace
} // namespace twinspot
