/*
 * Plays whole game sessions of the tournament against the embedded backend and checks the cohort,
 * the scores, the change of period and the announcements. A session signs in, loads account
 * information and then fills the current and the previous standings through events, which its
 * handlers copy into optionals. Tests reset such an optional, trigger a reload and pump the queue
 * until it is filled again. The folder, preferences, currencies and server clock outlast a
 * session, so opening another one acts as a later start of the game.
 */
#include "progression/tournament/Tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/time/IClock.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "service/ServerClock.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "support/PumpUntil.h"
#include "userdata/PlayerProfile.h"
#include "userdata/prefs/PrefsExtensions.h"

namespace twinspot {
namespace {

// In milliseconds, the unit of the server clock. Moving that clock on by one HOUR brings the next
// tournament period.
constexpr std::int64_t HOUR = 3600LL * 1000;

// One game session against the embedded backend: login, account info, the tournament and its events.
struct Session {
    // The members are built in the order of their declaration, not of this list: `clock` is not
    // named here but is ready before the tournament that refers to it. The handlers below capture
    // `this`, so a session must stay at its address; Open keeps it behind a pointer.
    Session(MainThreadQueue& queue, const std::filesystem::path& folder, server::ManualServerClock& serverClock,
            PlayerPrefs& prefs, CurrencyManager& currencies, const std::string& device,
            PlayerProfile* profile = nullptr)
        : transport(EmbeddedBackend::MakeTransport(queue, {folder / "backend", {}, &serverClock, 60})),
          client(*transport, EmbeddedBackend::TITLE_ID), login(client, device, true), info(client, login),
          tournament({client, login, info, prefs, currencies, clock, profile}, 30.0f, true) {
        tournament.CurrentFilled().Add([this](const std::vector<LeaderboardPlayer>& p) { current = p; }).Release();
        tournament.PrevFilled().Add([this](const std::vector<LeaderboardPlayer>& p) {
                                   previous = p;
                                   events.push_back("prev");
                               })
            .Release();
        tournament.Completed().Add([this] { events.push_back("completed"); }).Release();
        // The three starts come after the handlers are attached, so the first standings cannot
        // arrive unheard. The login goes last, when the parts that depend on it are already
        // started.
        info.Start();
        tournament.Start();
        login.Start();
    }

    std::unique_ptr<IBackendTransport> transport;
    PlayFabClient client;
    PlayFabLogin login;
    PlayFabInfo info;
    ManualClock clock;
    Tournament tournament;
    std::optional<std::vector<LeaderboardPlayer>> current;
    std::optional<std::vector<LeaderboardPlayer>> previous;
    // The order in which the announcements came: "prev" for each filling of the previous
    // standings, "completed" for the end of a period.
    std::vector<std::string> events;
};

class TournamentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders. What an earlier run left under the same name is removed first, since
        // stored preferences would change what counts as a first start.
        folder = std::filesystem::temp_directory_path() /
                 ("twinspot-tournament-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs = std::make_unique<PlayerPrefs>(folder);
        std::vector<std::shared_ptr<Currency>> list{
            std::make_shared<Currency>("Rating", 0.0f, std::vector<std::shared_ptr<CurrencyDecorator>>{}, false)};
        list[0]->Load();
        currencies = std::make_unique<CurrencyManager>(list);
    }
    void TearDown() override {
        currencies.reset();
        std::filesystem::remove_all(folder);
    }

    // Waits for both standings, so a test can read them straight away. The same device name signs
    // in as the same player, so calling this twice gives one player two starts.
    std::unique_ptr<Session> Open(const std::string& device = "device-me", PlayerProfile* profile = nullptr) {
        auto session = std::make_unique<Session>(queue, folder, serverClock, *prefs, *currencies, device, profile);
        EXPECT_TRUE(test_support::PumpUntil(queue, [&] { return session->current && session->previous; }));
        return session;
    }

    std::filesystem::path folder;
    MainThreadQueue queue;
    server::ManualServerClock serverClock{1'767'000'000'000 + 10 * 60 * 1000};
    std::unique_ptr<PlayerPrefs> prefs;
    std::unique_ptr<CurrencyManager> currencies;
};

TEST_F(TournamentTest, FirstStartMakesAndStoresACohortAroundThePlayer) {
    auto session = Open();
    const auto& cohort = *session->current;
    EXPECT_EQ(cohort.size(), static_cast<std::size_t>(Tournament::COHORT_SIZE));
    ASSERT_TRUE(session->tournament.Me().has_value()) << "posting 0 points puts the player on the board";
    EXPECT_EQ(session->tournament.Me()->Id, session->login.PlayerPlayfabId());
    EXPECT_EQ(std::count_if(cohort.begin(), cohort.end(), [](const LeaderboardPlayer& p) { return p.IsMe; }), 1);
    const auto stored = PrefsExtensions::GetStringArray(*prefs, Tournament::LAST_GENERATED_COHORT_PREFS);
    EXPECT_EQ(stored.size(), cohort.size());
    EXPECT_EQ(stored.front(), cohort.front().Id);
    // The -1 is the answer for a missing entry, so a value of 0 or more shows that a version was
    // really stored.
    EXPECT_GE(prefs->GetInt(Tournament::LAST_USED_LEADERBOARD_VERSION_PREFS, -1), 0);
    EXPECT_TRUE(session->tournament.IsViewed());
    // On a first start no earlier period was played, so the previous standings are filled but no
    // completion is announced.
    EXPECT_EQ(session->events, (std::vector<std::string>{"prev"}));
}

TEST_F(TournamentTest, ScoreGoesToTheBoardAndTheRatingCurrency) {
    auto session = Open();
    // The standings from Open are cleared so that the pump below waits for the reload that the
    // score causes.
    session->current.reset();
    session->tournament.AddScore(120);
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return session->current.has_value(); }));
    // The rating is waited for on its own, because it need not be updated at the same moment as
    // the standings.
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return currencies->GetCurrency("Rating")->Amount() == 120.0f; }));
    EXPECT_EQ(session->tournament.Me()->Score, 120) << "the stored cohort is reloaded with fresh scores";
}

TEST_F(TournamentTest, TheNextPeriodCarriesTheCohortOverAndAsksForTheCompletionWindow) {
    // Copied out as strings, because the first session and its standings are gone when the block
    // ends.
    std::vector<std::string> firstIds;
    {
        auto first = Open();
        for (const auto& p : *first->current) {
            firstIds.push_back(p.Id);
        }
    }
    serverClock.Advance(HOUR);
    auto second = Open();
    EXPECT_FALSE(second->tournament.IsViewed());
    EXPECT_EQ(second->events, (std::vector<std::string>{"prev", "completed"}));
    ASSERT_EQ(second->previous->size(), firstIds.size());
    for (const auto& p : *second->previous) {
        EXPECT_NE(std::find(firstIds.begin(), firstIds.end(), p.Id), firstIds.end()) << p.Id;
    }
    // Reloads that overlap (account information arriving again, the window's timer) announce it once.
    second->tournament.Load();
    second->tournament.Load();
    // One "prev" came from Open and each of the two loads adds another, which makes three. Waiting
    // for the third ensures that both loads are through before the completions are counted.
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] {
        return std::count(second->events.begin(), second->events.end(), "prev") == 3;
    }));
    EXPECT_EQ(std::count(second->events.begin(), second->events.end(), "completed"), 1);
    // Leaving the window is what marks the finished period as viewed; until then IsViewed stays
    // false.
    second->tournament.HandleExit();
    EXPECT_TRUE(second->tournament.IsViewed());
}

// A won match's points: shown in the rating at once, sent only once the record holding them is saved, and
// counted once by the backend however often they are sent (a run killed between the backend's answer and
// the save of that answer sends them again at its next start).
TEST_F(TournamentTest, MatchPointsAreSentOnceSavedAndCountedOnce) {
    // Declared before the session, which gets a pointer to it, so the profile is destroyed after
    // the session.
    PlayerProfile profile(PlayerProfileSettings{folder / "profile", "1.0.0"});
    std::filesystem::create_directories(folder / "profile");
    profile.Load();
    auto& pending = profile.Data().PendingScores;
    auto session = Open("device-me", &profile);
    Currency& rating = *currencies->GetCurrency("Rating");

    session->tournament.AddMatchScore(395);
    EXPECT_EQ(rating.Amount(), 395.0f) << "shown at once";
    ASSERT_EQ(pending.List().size(), 1u);
    const std::string matchId = pending.List()[0].MatchId;
    EXPECT_EQ(matchId.size(), 32u);
    session->tournament.SendPendingScores();
    // Waiting for the transport and then draining the queue lets any request that was sent run to
    // its end. The entry would be gone by now if it had been sent, so its presence shows that
    // nothing went out.
    session->transport->WaitIdle();
    queue.Drain();
    EXPECT_EQ(pending.List().size(), 1u) << "nothing is sent before the record holding it is saved";

    // Saving is enough to start the sending: SendPendingScores is not called again. An entry
    // leaves the pending list once the backend has answered for it.
    profile.SaveIfDirty();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return pending.List().empty(); }));
    session->current.reset();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return session->current.has_value(); }));
    ASSERT_TRUE(session->tournament.Me().has_value());
    EXPECT_EQ(session->tournament.Me()->Score, 395);
    EXPECT_EQ(rating.Amount(), 395.0f) << "set from the backend, not added again";

    // The same match once more, as a restarted run finds it in its record.
    pending.Add(matchId, 395);
    profile.SaveIfDirty();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return pending.List().empty(); }));
    session->current.reset();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return session->current.has_value(); }));
    EXPECT_EQ(session->tournament.Me()->Score, 395) << "counted once";
    EXPECT_EQ(rating.Amount(), 395.0f);

    // A second win counts; a point total not yet confirmed shows on top of the backend's.
    session->tournament.AddMatchScore(100);
    // The confirmed 395 plus the 100 still pending gives 495, shown before anything is saved or
    // sent.
    EXPECT_EQ(rating.Amount(), 495.0f);
    profile.SaveIfDirty();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return pending.List().empty(); }));
    session->current.reset();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return session->current.has_value(); }));
    EXPECT_EQ(session->tournament.Me()->Score, 495);
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return rating.Amount() == 495.0f; }));
}

TEST_F(TournamentTest, AfterAGapThePreviousStandingsComeFromTheTopOfTheLastPeriod) {
    { Open(); }
    // Three periods on, the stored cohort is not from the period just before, so it cannot serve
    // as the previous standings.
    serverClock.Advance(3 * HOUR);
    auto later = Open();
    EXPECT_TRUE(later->tournament.IsViewed()) << "a gap does not carry the old cohort over";
    ASSERT_FALSE(later->previous->empty());
    const auto& top = *later->previous;
    // The comparison asks for falling scores; neighbours with equal scores also pass.
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end(),
                               [](const LeaderboardPlayer& a, const LeaderboardPlayer& b) { return a.Score > b.Score; }));
    const auto stored = PrefsExtensions::GetStringArray(*prefs, Tournament::PREV_GENERATED_COHORT_PREFS);
    EXPECT_EQ(stored.size(), top.size());
}

TEST_F(TournamentTest, AFriendAlsoAroundThePlayerIsListedOnce) {
    auto session = Open();
    // A copy, because `neighbour` points into it while the session's own standings are reset and
    // filled again below.
    const auto around = *session->current;
    const auto neighbour = std::find_if(around.begin(), around.end(), [](const LeaderboardPlayer& p) { return !p.IsMe; });
    ASSERT_NE(neighbour, around.end());
    // A second real player far from the cohort, and the neighbour, become friends.
    std::string farId;
    {
        // Another device name makes another player on the same backend. The session is needed only
        // until its login is done, and its id is copied out before it goes.
        Session other(queue, folder, serverClock, *prefs, *currencies, "device-far");
        ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return other.login.IsLogged(); }));
        farId = other.login.PlayerPlayfabId();
    }
    int added = 0;
    for (const auto& id : {neighbour->Id, farId}) {
        session->client.Call<nlohmann::json>(
            "AddFriend", nlohmann::json{{"FriendPlayFabId", id}},
            [&](const nlohmann::json&) { ++added; },
            [](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport("AddFriend"); });
    }
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return added == 2; }));
    // A cohort generated again in the same period (the stored one is thrown away here) includes both once.
    prefs->SetInt(Tournament::LAST_USED_LEADERBOARD_VERSION_PREFS, -1);
    session->current.reset();
    session->tournament.Load();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return session->current.has_value(); }));
    const auto& cohort = *session->current;
    EXPECT_EQ(std::count_if(cohort.begin(), cohort.end(), [&](const LeaderboardPlayer& p) { return p.Id == neighbour->Id; }), 1);
    const auto far = std::find_if(cohort.begin(), cohort.end(), [&](const LeaderboardPlayer& p) { return p.Id == farId; });
    ASSERT_NE(far, cohort.end());
    EXPECT_TRUE(far->IsFriend);
    // The far player adds one entry unless already among those around the player; the neighbour
    // was listed before and must not add another.
    EXPECT_EQ(cohort.size(), around.size() + (std::any_of(around.begin(), around.end(),
                                                          [&](const LeaderboardPlayer& p) { return p.Id == farId; })
                                                  ? 0u
                                                  : 1u));
}

TEST_F(TournamentTest, MeIsFoundWhereverThePlayerStands) {
    // Late in the period every rival has played: a player with no points is last on the board.
    serverClock.Advance(45 * 60 * 1000);
    auto session = Open();
    // Reads the score at one board position, counted from 0, by asking for a single entry. An
    // empty answer counts as 0, so the wait still ends when nobody stands there.
    const auto valueAt = [&](int position) {
        std::optional<int> value;
        nlohmann::json request = {{"StatisticName", "Tournament"}, {"StartPosition", position}, {"MaxResultsCount", 1}};
        session->client.Call<protocol::GetLeaderboardResult>(
            "GetLeaderboard", request, [&](const protocol::GetLeaderboardResult& r) { value = r.Leaderboard.empty() ? 0 : r.Leaderboard[0].StatValue; },
            [](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport("GetLeaderboard"); });
        EXPECT_TRUE(test_support::PumpUntil(queue, [&] { return value.has_value(); }));
        return value.value_or(0);
    };
    // Raises the player's score to `target`, one allowed step per post, then generates the cohort again.
    const auto standAt = [&](int target) {
        // The sum is kept locally, because the score in Me changes only after a reload. From 0 to
        // a target of 2500 the loop posts 1000, 1000 and 500. A target already reached posts
        // nothing.
        int posted = session->tournament.Me()->Score;
        int pending = 0;
        while (posted < target) {
            const int step = std::min(1000, target - posted);
            posted += step;
            ++pending;
            session->tournament.AddScoreWithCallback(step, [&] { --pending; });
        }
        // All posts must be answered before the cohort is generated, or it could be built around a
        // score that is only partly raised.
        ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return pending == 0; }));
        prefs->SetInt(Tournament::LAST_USED_LEADERBOARD_VERSION_PREFS, -1);
        session->current.reset();
        session->tournament.Load();
        ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return session->current.has_value(); }));
    };
    // Gives the player's index in the cohort, or -1 after a recorded failure. It also checks that
    // Me and the marked cohort entry agree, so each position tested below covers both. The return
    // type is written out because the two returns have different types.
    const auto meAt = [&]() -> std::ptrdiff_t {
        const auto& cohort = *session->current;
        EXPECT_EQ(std::count_if(cohort.begin(), cohort.end(), [](const LeaderboardPlayer& p) { return p.IsMe; }), 1);
        const auto& me = session->tournament.Me();
        if (!me) {
            ADD_FAILURE() << "no Me entry";
            return -1;
        }
        EXPECT_EQ(me->Id, session->login.PlayerPlayfabId());
        EXPECT_TRUE(me->IsMe);
        const auto found = std::find_if(cohort.begin(), cohort.end(), [](const LeaderboardPlayer& p) { return p.IsMe; });
        EXPECT_EQ(found->Score, me->Score);
        return found - cohort.begin();
    };
    const auto last = static_cast<std::ptrdiff_t>(Tournament::COHORT_SIZE) - 1;
    ASSERT_EQ(session->current->size(), static_cast<std::size_t>(Tournament::COHORT_SIZE));
    EXPECT_EQ(meAt(), last) << "at the bottom";

    // One point more than the entry at position 150 places the player just above it, with rivals
    // on both sides.
    standAt(valueAt(150) + 1);
    const auto middle = meAt();
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, last);
    // An even cohort has no exact middle: with 10 entries `last` is 9, half of it is 4.5, and both
    // index 4 and index 5 are accepted.
    EXPECT_NEAR(static_cast<double>(middle), static_cast<double>(last) / 2.0, 1.0) << "in the middle";

    // One point more than the leader leaves nobody above, so the cohort has to begin with the
    // player.
    standAt(valueAt(0) + 1);
    EXPECT_EQ(meAt(), 0) << "at the top";
    EXPECT_EQ(session->tournament.Me()->Score, session->tournament.Players().front().Score);
}

} // namespace
} // namespace twinspot
