/*
 * Runs the remote config service through a real client, against the embedded backend or a
 * transport that answers with a rate limit. A fetch needs a signed-in client, and its outcome
 * arrives only while the main thread queue is pumped, so the tests start a call, pump until its
 * callback has set a local variable, and then look at the config. Fetched values are read after
 * Activate, with the packaged defaults beneath them.
 */
#include "platform/remoteconfig/TitleDataRemoteConfig.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "support/PumpUntil.h"

namespace twinspot {
namespace {

using twinspot::test_support::PumpUntil;

const ConfigValues DEFAULTS = {{"CommonConfig", R"({"adReward": 25})"}, {"Levels", R"({"levels": []})"}};

// The embedded backend serving two title data keys, and a client of it.
struct Backend {
    // The order of these members matters: the transport is made from the folder and the queue, and
    // the client holds on to the transport. They are built from top to bottom and destroyed in
    // reverse, so what is used outlives its user.
    test::TempFolder folder;
    MainThreadQueue queue;
    std::unique_ptr<IBackendTransport> transport = EmbeddedBackend::MakeTransport(
        queue, {folder.Path(), {{"CommonConfig", R"({"adReward": 40})"}, {"Pictures", R"({"pictures": [1]})"}}, nullptr, 0});
    PlayFabClient client{*transport, EmbeddedBackend::TITLE_ID};
    ManualUtcClock clock{UtcTime{} + std::chrono::hours(1)};

    void SignIn() {
        bool signedIn = false;
        client.LoginWithCustomID(
            "player-1", true, [&](const protocol::LoginResult&) { signedIn = true; }, nullptr);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails at its own checks.
        ASSERT_TRUE(PumpUntil(queue, [&] { return signedIn; }));
    }
    // Fetches and activates; the outcome of the fetch.
    TaskOutcome FetchAndActivate(TitleDataRemoteConfig& config) {
        std::optional<TaskOutcome> outcome;
        config.Fetch(0.0, [&](TaskOutcome o) { outcome = o; });
        EXPECT_TRUE(PumpUntil(queue, [&] { return outcome.has_value(); }));
        config.Activate([] {});
        // If the pump gave up with no outcome, Canceled is returned, so a caller expecting
        // Completed fails instead of reading an empty optional.
        return outcome.value_or(TaskOutcome::Canceled);
    }
};

TEST(TitleDataRemoteConfig, ServesTheBackendsTitleDataOverThePackagedDefaults) {
    Backend backend;
    backend.SignIn();
    TitleDataRemoteConfig config(backend.client, backend.clock, DEFAULTS);
    EXPECT_EQ(config.GetValue("CommonConfig"), R"({"adReward": 25})") << "the defaults answer before any fetch";

    ASSERT_EQ(backend.FetchAndActivate(config), TaskOutcome::Completed);
    EXPECT_EQ(config.Info().LastFetchStatus, LastFetchStatus::Success);
    // The manual clock does not move by itself, so the fetch time can be compared exactly.
    EXPECT_EQ(config.Info().FetchTime, backend.clock.UtcNow());
    EXPECT_EQ(config.GetValue("CommonConfig"), R"({"adReward": 40})");
    EXPECT_EQ(config.GetValue("Pictures"), R"({"pictures": [1]})");
    EXPECT_EQ(config.GetValue("Levels"), R"({"levels": []})") << "a key the backend lacks keeps its default";
    EXPECT_EQ(config.GetValue("Missing"), "");
    // The keys are the union of both sources without duplicates: CommonConfig is in both, Levels
    // only in the defaults, Pictures only in the backend.
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"CommonConfig", "Levels", "Pictures"}));
}

TEST(TitleDataRemoteConfig, AFetchBeforeTheSignInWaitsForItAndAFailedSignInFailsIt) {
    // The game's start-up fetch comes before its silent sign-in.
    Backend backend;
    TitleDataRemoteConfig config(backend.client, backend.clock, DEFAULTS);
    std::optional<TaskOutcome> outcome;
    config.Fetch(0.0, [&](TaskOutcome o) { outcome = o; });
    // Here the pump is expected to time out: a whole second passes without an outcome because the
    // fetch is still waiting for a session.
    EXPECT_FALSE(PumpUntil(
        backend.queue, [&] { return outcome.has_value(); }, std::chrono::seconds(1)))
        << "nothing asked without a session";
    EXPECT_EQ(config.Info().LastFetchStatus, LastFetchStatus::Pending);
    backend.SignIn();
    ASSERT_TRUE(PumpUntil(backend.queue, [&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, TaskOutcome::Completed);
    config.Activate([] {});
    EXPECT_EQ(config.GetValue("CommonConfig"), R"({"adReward": 40})");

    // Signed out again, the next fetch waits for a sign-in that fails: the values stay as they were.
    backend.client.Logout();
    ScopedLogCapture capture;
    // Without this reset the Completed of the first fetch would still be set and the pump below
    // would return at once.
    outcome.reset();
    config.Fetch(0.0, [&](TaskOutcome o) { outcome = o; });
    // The flag is false and no account named "nobody" was ever made in this folder, so the login
    // is refused.
    backend.client.LoginWithCustomID("nobody", false, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil(backend.queue, [&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, TaskOutcome::Faulted);
    EXPECT_EQ(config.Info().LastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(config.Info().LastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(capture.Contains("the sign-in failed"));
    // Activating after a failed fetch must not fall back to the default of 25: the 40 activated
    // earlier stays.
    config.Activate([] {});
    EXPECT_EQ(config.GetValue("CommonConfig"), R"({"adReward": 40})");
}

// Signs anyone in, then answers every other call with "too many requests".
class ThrottlingTransport final : public IBackendTransport {
public:
    explicit ThrottlingTransport(MainThreadQueue& queue) : _queue(queue) {}
    void Send(BackendCall call, ReplyHandler onReply) override {
        const bool login = call.Operation.starts_with("Login");
        // The reply is posted instead of given inside Send, so it reaches the client only when the
        // queue is pumped. The handler and the flag are captured by value, because `call` no
        // longer exists by then.
        _queue.Post([onReply, login] {
            if (login) {
                onReply({200, R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"T1","NewlyCreated":false}})",
                         "", std::nullopt});
                return;
            }
            onReply({429, R"({"code":429,"status":"TooManyRequests","error":"APIClientRequestRateLimitExceeded","errorCode":1199})",
                     "", 7});
        });
    }

private:
    MainThreadQueue& _queue;
};

TEST(TitleDataRemoteConfig, TooManyRequestsIsAThrottledFetch) {
    MainThreadQueue queue;
    ThrottlingTransport transport(queue);
    PlayFabClient client(transport, "TITLE");
    ManualUtcClock clock{UtcTime{} + std::chrono::hours(5)};
    TitleDataRemoteConfig config(client, clock, DEFAULTS);
    bool signedIn = false;
    client.LoginWithCustomID(
        "player-1", true, [&](const protocol::LoginResult&) { signedIn = true; }, nullptr);
    // The sign-in has to finish first, or the fetch would wait for a session and never reach the
    // throttled answer.
    ASSERT_TRUE(PumpUntil(queue, [&] { return signedIn; }));
    ScopedLogCapture capture;
    std::optional<TaskOutcome> outcome;
    config.Fetch(0.0, [&](TaskOutcome o) { outcome = o; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, TaskOutcome::Faulted);
    EXPECT_EQ(config.Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(config.Info().ThrottledEndTime, clock.UtcNow());
}

TEST(TitleDataRemoteConfig, AReplyAfterTheServiceIsGoneIsDropped) {
    Backend backend;
    backend.SignIn();
    bool called = false;
    {
        // The service lives only in this block, so it is destroyed with its fetch still
        // unanswered. `called` is declared outside, so a callback that did come would have a live
        // variable to write to.
        TitleDataRemoteConfig config(backend.client, backend.clock, DEFAULTS);
        config.Fetch(0.0, [&](TaskOutcome) { called = true; });
    }
    // The client still delivers the reply; the gone service must not take it. A later call's reply
    // arrives after it.
    bool later = false;
    backend.client.GetAccountInfo([&](const protocol::GetAccountInfoResult&) { later = true; }, nullptr);
    ASSERT_TRUE(PumpUntil(backend.queue, [&] { return later; }));
    EXPECT_FALSE(called);
}

} // namespace
} // namespace twinspot
