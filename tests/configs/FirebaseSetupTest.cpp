/*
 * Runs the start-up configuration sequence against fake services and checks what ends up in the
 * RemoteConfigController and the log. Adding the FirebaseSetup component to a node asks the
 * service for its dependencies, then fetches, activates and parses one key after another into the
 * controller, with DataLoaded as the sign that the sequence is complete. The same fake plays the
 * served side and the packaged side, and differing adReward values tell which of them a record
 * came from. Services, controller and clock are handed over by reference or pointer, so they are
 * declared before the scene that uses them. The later tests step a manual clock frame by frame,
 * and one test exercises the real folder-based PackagedRemoteConfig.
 */
#include "configs/FirebaseSetup.h"
#include "configs/GameConfigWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/log/Log.h"
#include "core/time/IClock.h"
#include "engine/TempFolder.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "platform/remoteconfig/PackagedRemoteConfig.h"

namespace twinspot {
namespace {

// A service whose answers the test sets. Callbacks run at once, as on the main thread, or wait in
// `pending` until the test delivers them when holdReplies is set.
class FakeRemoteConfig final : public IRemoteConfigService {
public:
    DependencyStatus dependencies = DependencyStatus::Available;
    TaskOutcome outcome = TaskOutcome::Completed;
    // Starts as a successful fetch with times at the epoch. Fetch does not touch it, so a test
    // that simulates a failure has to set both outcome and info.
    ConfigInfo info{LastFetchStatus::Success, FetchFailureReason::Invalid, {}, {}};
    std::map<std::string, std::string, std::less<>> values;
    int activations = 0;
    bool holdReplies = false;
    std::vector<std::function<void()>> pending;

    void CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) override {
        // The lambda reads the member when the reply runs, not when the request is made, so a held
        // reply delivers the value set at delivery time. It also captures this, so the fake has to
        // outlive its pending replies.
        Reply([this, done] { done(dependencies); });
    }
    void Fetch(double, Delegate<void(TaskOutcome)> done) override {
        Reply([this, done] { done(outcome); });
    }
    ConfigInfo Info() const override { return info; }
    void Activate(Delegate<void()> done) override {
        // Counted at the call, before any reply, so a held activation is already visible in the
        // count.
        ++activations;
        Reply([done] { done(); });
    }
    // Delivers the replies held so far, and those they cause.
    void DeliverPending() {
        // The loop tests the queue again after each reply because a reply may make the next
        // request. With holdReplies still set, the dependency reply leads to a fetch whose own
        // reply is queued and delivered by this same loop.
        while (!pending.empty()) {
            auto reply = std::move(pending.front());
            // The entry is moved out and erased before it runs, because the reply may push to the
            // vector and reallocate it, which would destroy the function being executed.
            pending.erase(pending.begin());
            reply();
        }
    }
    std::vector<std::string> Keys() const override { return {}; }
    std::string GetValue(std::string_view key) const override {
        // The transparent comparator std::less<> of the map lets find take the string_view without
        // building a string. An absent key gives an empty string, so the caller cannot tell it
        // from a key served with empty text; both are logged as "no value".
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }

private:
    // Single point through which the three asynchronous calls answer. Without holdReplies the
    // callback runs inside the request itself, so the whole sequence nests and is finished when
    // Create returns.
    void Reply(std::function<void()> reply) {
        if (holdReplies) {
            pending.push_back(std::move(reply));
        } else {
            reply();
        }
    }
};

// The scene object on a node of its own: creating it runs the start-up fetch.
struct SetupScene {
    EngineContext engine;
    // Initialised from engine, so it has to stay declared after it, and node after both, since
    // members are initialised in order of declaration.
    Stage& stage = engine.GetStage();
    Node* node = stage.CreateRoot("FirebaseSetup");

    FirebaseSetup* Create(IRemoteConfigService& service, RemoteConfigController& controller) {
        // Builds the component without a fallback: a required key that cannot be read then ends
        // the sequence with DataLoaded still false.
        return node->AddComponent<FirebaseSetup>(service, controller);
    }
    // The packaged values without the waiting clock: only a key that cannot be read falls back.
    FirebaseSetup* Create(IRemoteConfigService& service, RemoteConfigController& controller,
                          IRemoteConfigService& packaged) {
        return node->AddComponent<FirebaseSetup>(service, controller, FirebaseSetup::Fallback{&packaged, nullptr});
    }
    FirebaseSetup* Create(IRemoteConfigService& service, RemoteConfigController& controller,
                          IRemoteConfigService& packaged, const IClock& clock) {
        // Gives both a packaged source and a clock, so the component can also give up on a remote
        // service that stays silent. Both are kept as pointers and have to outlive the component.
        return node->AddComponent<FirebaseSetup>(service, controller, FirebaseSetup::Fallback{&packaged, &clock});
    }
};

// The log lines that hold the fragment.
std::size_t CountLines(const ScopedLogCapture& capture, std::string_view fragment) {
    std::size_t count = 0;
    for (const auto& line : capture.Lines()) {
        // Adds one for each line that holds the fragment, however often it occurs within that
        // line.
        count += line.text.find(fragment) != std::string::npos ? 1U : 0U;
    }
    return count;
}

// One readable value for each key the sequence requires, so a test can spoil a single key and know
// that it alone causes the result. Some members are left out on purpose of the defaults checks,
// such as repeatAfter in Levels, and SimpleBankOffers carries an extra "x" that has to be ignored.
// Episodes is absent because the start does not depend on it.
std::map<std::string, std::string, std::less<>> CompleteValues() {
    return {
        {"Pictures", R"({"pictures": [1, 2, 3]})"},
        {"Levels", R"({"levels": [{"rounds": [{"pictureCount": 2, "differenceCount": 5, "time": 60}]}]})"},
        {"BoostOffers", R"({"aim": [{"type": "aim", "count": 1, "price": 50, "inGame": true}]})"},
        {"SimpleBankOffers", R"({"simple": [{"id": "coins_1", "amount": 100, "price": 0.99, "label": 1}], "x": 1})"},
        {"ComplexBankOffers", R"({"complex": [{"id": "pack_1", "type": 1, "coins": 500, "energy": 5}]})"},
        {"BackgroundLoadingConfig", R"({"items": [{"diffCount": 5, "count": 3}]})"},
        {"TournamentRewards", R"({"ranks": [{"items": [{"type": "Soft", "amount": 300}]}], "lastRewardForNextPlaces": 4})"},
        {"DailyRewards", R"({"items": [{"day": 1, "items": [{"type": "Energy", "amount": 2}]}]})"},
        {"StartProfile", R"({"Resources": [{"Type": "Soft", "Value": 200}]})"},
        {"CommonConfig", R"({"energyRefillPrice": 90, "adReward": 25, "priceMissClick": 30, "priceNoTry": 40})"},
        {"BotConfigProduction", R"({"UseLimits": true, "MaxChanceLimit": 0.8, "LastDiffPenalty": 0.5})"},
    };
}

TEST(FirebaseSetup, StoresEveryRecordAndSetsDataLoaded) {
    FakeRemoteConfig service;
    service.values = CompleteValues();
    RemoteConfigController controller;
    // The capture has to exist before the scene, since creating the component already runs the
    // fetch and writes the log lines checked below.
    ScopedLogCapture capture;
    SetupScene scene;
    scene.Create(service, controller);

    ASSERT_TRUE(controller.DataLoaded);
    EXPECT_TRUE(capture.Contains("[FirebaseSetup] Fetch completed successfully!"));
    // The fake's info holds a default time, which is the epoch, hence the 1970 date.
    EXPECT_TRUE(capture.Contains("Remote data loaded and ready (last fetch time 1970-01-01 00:00:00)."));
    EXPECT_EQ(controller.PictureLibrary.pictures, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(controller.LevelBalanceLibrary.repeatAfter, 10) << "an absent repeatAfter keeps 10";
    EXPECT_EQ(controller.LevelBalanceLibrary.levels.at(0).rounds.at(0).differenceCount, 5);
    EXPECT_TRUE(controller.BoostOffers.at("aim").at(0).inGame);
    EXPECT_EQ(controller.SimpleBankOffers.at(0).label, BankLabelType::MostPopular);
    EXPECT_FLOAT_EQ(controller.SimpleBankOffers.at(0).price, 0.99f);
    EXPECT_EQ(controller.ComplexBankOffers.at(0).energy, 5);
    EXPECT_EQ(controller.BackgroundLoadingConfig.items.at(0).count, 3);
    EXPECT_EQ(controller.TournamentRewardsConfig.lastRewardForNextPlaces, 4);
    EXPECT_EQ(controller.DailyRewardsConfig.items.at(0).items.at(0).type, "Energy");
    EXPECT_FLOAT_EQ(controller.StartProfile.Resources.at(0).Value, 200.0f);
    EXPECT_EQ(controller.CommonConfig.adReward, 25);
    EXPECT_TRUE(controller.BotConfig.UseLimits);
    EXPECT_FLOAT_EQ(controller.BotConfig.RoundTimeCurvePower, 1.0f) << "absent members keep the new record's value";
    EXPECT_FLOAT_EQ(controller.BotConfig.MaxTimeBetweenMatches, 30.0f);
    // Reached through the class and not through this controller, so it is shared by all
    // controllers in the process. The value check shows that the parsed record was published there
    // as well.
    ASSERT_TRUE(RemoteConfigController::BotRemoteConfig.has_value());
    EXPECT_FLOAT_EQ(RemoteConfigController::BotRemoteConfig->LastDiffPenalty, 0.5f);
}

// Spoils one key per case and expects the sequence to end there, with the reason logged under that
// key.
TEST(FirebaseSetup, AParseFailureStopsTheSequenceAtThatKey) {
    struct Case {
        const char* key;
        const char* text;
        const char* logged;
    };
    // The rows cover different ways to fail: valid JSON without the expected "simple" member, an
    // empty value, an array where an object is needed, a missing closing brace, and text that is
    // no JSON at all.
    const Case cases[] = {
        {"SimpleBankOffers", R"({"offers": []})", "SimpleBankOffers: "},
        {"SimpleBankOffers", "", "SimpleBankOffers: no value"},
        {"Levels", R"(["repeatAfter", "ten"])", "[GameConfigWrapper] Levels: "},
        {"CommonConfig", R"({"adReward": 25)", "CommonConfig: "},
        {"Pictures", R"(not json)", "Pictures: "},
    };
    for (const auto& c : cases) {
        FakeRemoteConfig service;
        service.values = CompleteValues();
        service.values[c.key] = c.text;
        RemoteConfigController controller;
        ScopedLogCapture capture;
        // The temporary scene lives until the end of this statement. That is enough because the
        // fake answers at once, and the results stay in the controller, which outlives it.
        SetupScene().Create(service, controller);
        EXPECT_FALSE(controller.DataLoaded) << c.key << " " << c.text;
        EXPECT_TRUE(capture.Contains(c.logged)) << c.key << " " << c.text;
        // CompleteValues serves adReward 25, so 0 shows that CommonConfig was not stored. In the
        // CommonConfig row it is the failing record itself that is left out.
        EXPECT_TRUE(controller.CommonConfig.adReward == 0) << "records after the failing key are not stored";
    }
}

// What an editor of title data writes: whole numbers as 100.0 and booleans as 1 are read; a member still
// wrong keeps its default with a log line naming the key and the member, and the loading goes on.
TEST(FirebaseSetup, EditorFormsAreReadAndAMemberStillWrongKeepsItsDefault) {
    FakeRemoteConfig service;
    service.values = CompleteValues();
    // Three cases in one record: 100.0 is whole and is read as 100, "lots" is refused so adReward
    // stays 0, and priceNoTry after it is still read as 45.
    service.values["CommonConfig"] = R"({"energyRefillPrice": 100.0, "adReward": "lots", "priceNoTry": 45})";
    service.values["BotConfigProduction"] = R"({"UseLimits": 1, "MaxTimeBetweenMatches": 12})";
    // The fraction decides: 1.0 is accepted as pictureCount 1, while 2.5 is refused and
    // repeatAfter keeps its default of 10. The levels beside the refused member are still read.
    service.values["Levels"] = R"({"repeatAfter": 2.5, "levels": [{"rounds": [{"pictureCount": 1.0, "differenceCount": 5}]}]})";
    RemoteConfigController controller;
    ScopedLogCapture capture;
    SetupScene().Create(service, controller);
    EXPECT_TRUE(controller.DataLoaded) << "no key is lost to one member";
    EXPECT_EQ(controller.CommonConfig.energyRefillPrice, 100);
    EXPECT_EQ(controller.CommonConfig.adReward, 0) << "the default of the mistyped member";
    EXPECT_EQ(controller.CommonConfig.priceNoTry, 45.0f);
    EXPECT_TRUE(controller.BotConfig.UseLimits);
    EXPECT_EQ(controller.BotConfig.MaxTimeBetweenMatches, 12.0f);
    EXPECT_EQ(controller.LevelBalanceLibrary.repeatAfter, 10) << "2.5 is no whole number";
    ASSERT_EQ(controller.LevelBalanceLibrary.levels.size(), 1u);
    ASSERT_EQ(controller.LevelBalanceLibrary.levels[0].rounds.size(), 1u);
    EXPECT_EQ(controller.LevelBalanceLibrary.levels[0].rounds[0].pictureCount, 1);
    EXPECT_TRUE(capture.Contains("CommonConfig: \"adReward\""));
    EXPECT_TRUE(capture.Contains("Levels: \"repeatAfter\""));
    EXPECT_TRUE(capture.Contains("its default is used"));

    // Of the numbers only 1 is shown to pass as true above; 2 and a string are refused. The setter
    // still returns true, because a wrong member does not fail the record.
    for (const char* wrong : {R"({"UseLimits": 2})", R"({"UseLimits": "yes"})"}) {
        GameConfigWrapper wrapper;
        ASSERT_TRUE(wrapper.SetBotConfigFromJson(wrong));
        EXPECT_FALSE(wrapper.BotConfig.UseLimits) << wrong;
    }
}

// A served value that cannot be read at all gives way to the value packaged with the game.
TEST(FirebaseSetup, AServedValueThatCannotBeReadGivesWayToThePackagedOne) {
    FakeRemoteConfig service;
    service.values = CompleteValues();
    service.values["CommonConfig"] = R"({"adReward": 25)";
    FakeRemoteConfig packaged;
    packaged.values = CompleteValues();
    // 40 differs from the 25 of the complete set, so the check below can only pass with the
    // packaged record.
    packaged.values["CommonConfig"] = R"({"adReward": 40})";
    RemoteConfigController controller;
    ScopedLogCapture capture;
    SetupScene().Create(service, controller, packaged);
    EXPECT_TRUE(controller.DataLoaded);
    EXPECT_EQ(controller.CommonConfig.adReward, 40);
    EXPECT_TRUE(capture.Contains("CommonConfig: the served value cannot be read; the packaged value is used"));

    // Without a packaged value the sequence stops, as before.
    RemoteConfigController without;
    SetupScene().Create(service, without);
    EXPECT_FALSE(without.DataLoaded);
}

// Three ways the fetch can go other than plain success. Only the last one reaches activation and
// leaves the controller loaded.
TEST(FirebaseSetup, FetchOutcomes) {
    {
        FakeRemoteConfig service;
        service.dependencies = DependencyStatus::UnavailableOther;
        RemoteConfigController controller;
        ScopedLogCapture capture;
        SetupScene().Create(service, controller);
        EXPECT_TRUE(capture.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
        EXPECT_FALSE(controller.DataLoaded);
    }
    {
        FakeRemoteConfig service;
        // The task itself completes here; it is the status in info that stops the sequence, before
        // Activate is called.
        service.info.LastFetchStatus = LastFetchStatus::Pending;
        RemoteConfigController controller;
        ScopedLogCapture capture;
        SetupScene().Create(service, controller);
        EXPECT_TRUE(capture.Contains("Latest Fetch call still pending."));
        EXPECT_EQ(service.activations, 0);
        EXPECT_FALSE(controller.DataLoaded);
    }
    {
        // A throttled fetch still activates and stores what the service holds.
        FakeRemoteConfig service;
        service.values = CompleteValues();
        service.outcome = TaskOutcome::Faulted;
        // The throttle end is 24 * 365 = 8760 hours after the epoch. 1970 has 365 days, so the log
        // has to show 1971-01-01 00:00:00.
        service.info = {LastFetchStatus::Failure, FetchFailureReason::Throttled, UtcTime{} + std::chrono::hours(24 * 365), {}};
        RemoteConfigController controller;
        ScopedLogCapture capture;
        SetupScene().Create(service, controller);
        EXPECT_TRUE(capture.Contains("Fetch encountered an error."));
        EXPECT_TRUE(capture.Contains("Fetch throttled until 1971-01-01 00:00:00"));
        EXPECT_TRUE(controller.DataLoaded);
    }
}

TEST(FirebaseSetup, RepliesAfterTheSceneObjectIsGoneAreDropped) {
    FakeRemoteConfig service;
    service.values = CompleteValues();
    // Keeps the first request unanswered, so that the component can be destroyed while its
    // callback is still waiting in the fake.
    service.holdReplies = true;
    RemoteConfigController controller;
    {
        SetupScene scene;
        scene.Create(service, controller);
        ASSERT_EQ(service.pending.size(), 1U) << "creating the scene object asks for the dependencies";
    }
    // Runs the callback of the destroyed component, which must neither reach the dead object nor
    // write to the controller. It also empties the queue, so the second half starts with only its
    // own requests.
    service.DeliverPending();
    EXPECT_FALSE(controller.DataLoaded);
    EXPECT_TRUE(controller.PictureLibrary.pictures.empty());

    // The same held replies, delivered while the object lives, complete the sequence.
    SetupScene scene;
    scene.Create(service, controller);
    EXPECT_FALSE(controller.DataLoaded) << "nothing is stored before the service answers";
    service.DeliverPending();
    EXPECT_TRUE(controller.DataLoaded);
}

// A remote service that never answers, the packaged records beside it, and the frames of a clock.
struct WaitingForRemote {
    // A quarter second is exact in binary, so adding frames up gives no rounding drift: 40 frames
    // make exactly ten seconds.
    static constexpr float FRAME = 0.25f;

    WaitingForRemote() {
        remote.values = CompleteValues();
        // Marks the source of the record: adReward 99 means remote, 25 means packaged.
        remote.values["CommonConfig"] = R"({"adReward": 99})";
        // Only the remote side is held; the packaged fake answers at once when the component turns
        // to it.
        remote.holdReplies = true;
        packaged.values = CompleteValues();
    }
    // Frames until real time reaches `seconds` since creation.
    void RunUntil(double seconds) {
        // The small tolerance keeps a rounding error in the clock from causing one frame too many.
        // A target that has already been reached runs no frame.
        while (clock.RealTime() + 1e-9 < seconds) {
            // The clock moves before the frame runs, so the component sees the new time in that
            // frame. A limit reached exactly takes effect in the same step.
            clock.Advance(FRAME);
            scene.stage.RunFrame();
        }
    }

    FakeRemoteConfig remote;
    FakeRemoteConfig packaged;
    RemoteConfigController controller;
    ManualClock clock;
    // Declared last so that it is destroyed first: the component in it refers to the services, the
    // controller and the clock above.
    SetupScene scene;
};

TEST(FirebaseSetup, RemoteRecordsThatDoNotComeInTenSecondsGiveWayToThePackagedOnes) {
    WaitingForRemote run;
    ScopedLogCapture capture;
    run.scene.Create(run.remote, run.controller, run.packaged, run.clock);
    // Stops one frame short of the limit, at 9.75 of the ten seconds, so the next call runs
    // exactly the frame that crosses it.
    run.RunUntil(FirebaseSetup::REMOTE_WAIT_SECONDS - WaitingForRemote::FRAME);
    EXPECT_FALSE(run.controller.DataLoaded) << "the remote records get their ten seconds";
    run.RunUntil(FirebaseSetup::REMOTE_WAIT_SECONDS);
    ASSERT_TRUE(run.controller.DataLoaded);
    EXPECT_EQ(run.controller.CommonConfig.adReward, 25) << "the packaged records";
    // Goes on well past the limit to show that the fallback is taken once and not again in each
    // later frame.
    run.RunUntil(3 * FirebaseSetup::REMOTE_WAIT_SECONDS);
    EXPECT_EQ(CountLines(capture, "going on with the packaged configuration"), 1U) << "logged once";

    // The remote records that come after all are not used: consumers have read the packaged ones.
    run.remote.DeliverPending();
    EXPECT_EQ(run.controller.CommonConfig.adReward, 25);
    EXPECT_TRUE(capture.Contains("came after the packaged one was taken"));
}

TEST(FirebaseSetup, RemoteRecordsWithinTenSecondsAreKept) {
    WaitingForRemote run;
    ScopedLogCapture capture;
    run.scene.Create(run.remote, run.controller, run.packaged, run.clock);
    run.RunUntil(FirebaseSetup::REMOTE_WAIT_SECONDS - WaitingForRemote::FRAME);
    // The held replies complete the whole sequence here, one frame before the limit, so the wait
    // has to end and the later frames must not replace the records.
    run.remote.DeliverPending();
    ASSERT_TRUE(run.controller.DataLoaded);
    run.RunUntil(3 * FirebaseSetup::REMOTE_WAIT_SECONDS);
    EXPECT_EQ(run.controller.CommonConfig.adReward, 99) << "the remote records stay";
    // Zero activations show that the packaged source was not even loaded, not merely that its
    // values were unused.
    EXPECT_EQ(run.packaged.activations, 0);
    EXPECT_FALSE(capture.Contains("packaged configuration"));
}

TEST(FirebaseSetup, UnreadableRemoteRecordsGiveWayToThePackagedOnesAtOnce) {
    WaitingForRemote run;
    run.remote.holdReplies = false;
    run.remote.values["Levels"] = "not json";
    // Two levels instead of the single one in CompleteValues, so the level count tells that this
    // packaged text was read.
    run.packaged.values["Levels"] =
        R"({"levels": [{"rounds": [{"pictureCount": 1, "differenceCount": 5, "time": 60}]}, {"rounds": [{"pictureCount": 2, "differenceCount": 5, "time": 60}]}]})";
    ScopedLogCapture capture;
    run.scene.Create(run.remote, run.controller, run.packaged, run.clock);
    ASSERT_TRUE(run.controller.DataLoaded) << "no need to wait for records that came unreadable";
    EXPECT_EQ(run.controller.LevelBalanceLibrary.levels.size(), 2U) << "the packaged levels";
    EXPECT_EQ(run.controller.CommonConfig.adReward, 99) << "the served records that can be read are kept";
    EXPECT_TRUE(capture.Contains("Levels: the served value cannot be read; the packaged value is used"));

    // Packaged records that cannot be read either leave the game without a configuration, said so.
    WaitingForRemote broken;
    broken.remote.holdReplies = false;
    broken.packaged.values.erase("SimpleBankOffers");
    // Copied after the erase, so both sides lack SimpleBankOffers and no readable value for it is
    // left.
    broken.remote.values = broken.packaged.values;
    ScopedLogCapture brokenCapture;
    broken.scene.Create(broken.remote, broken.controller, broken.packaged, broken.clock);
    // Runs past the wait limit to check that the failure is final: the clock neither starts
    // another attempt nor logs the message again.
    broken.RunUntil(3 * FirebaseSetup::REMOTE_WAIT_SECONDS);
    EXPECT_FALSE(broken.controller.DataLoaded);
    EXPECT_EQ(CountLines(brokenCapture, "The packaged configuration cannot be read either"), 1U);
}

TEST(PackagedRemoteConfig, ServesOneFilePerKeyAfterActivation) {
    test::TempFolder folder;
    folder.WriteFile("CommonConfig.json", R"({"adReward": 7})");
    folder.WriteFile("notes.txt", "ignored");
    ManualUtcClock clock;
    PackagedRemoteConfig service(folder.Path(), clock);
    // Canceled is a value neither fetch is expected to give, so Completed proves that the callback
    // ran, and did so before Fetch returned.
    TaskOutcome outcome = TaskOutcome::Canceled;
    service.Fetch(0, [&](TaskOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, TaskOutcome::Completed);
    EXPECT_EQ(service.GetValue("CommonConfig"), "") << "fetched values are visible only after Activate";
    service.Activate([] {});
    EXPECT_EQ(service.GetValue("CommonConfig"), R"({"adReward": 7})");
    // The key is the file name without ".json"; the text file in the same folder does not become a
    // key.
    EXPECT_EQ(service.Keys(), (std::vector<std::string>{"CommonConfig"}));

    PackagedRemoteConfig missing(folder.Path() / "absent", clock);
    ScopedLogCapture capture;
    // outcome still holds Completed from the first service, so Faulted can only come from this
    // call. A missing folder is reported through the callback, the status and the log.
    missing.Fetch(0, [&](TaskOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, TaskOutcome::Faulted);
    EXPECT_EQ(missing.Info().LastFetchStatus, LastFetchStatus::Failure);
    EXPECT_TRUE(capture.Contains("cannot read"));
}

} // namespace
} // namespace twinspot

namespace twinspot {
namespace {

// The map's level counts ride along: stored when present, logged and left empty when absent or malformed,
// and in no case do they keep the game from starting.
TEST(FirebaseSetup, TheMapsEpisodesAreStoredWhenPresentAndNeverHoldUpTheStart) {
    struct Case {
        const char* text; // nullptr: the key is absent
        std::vector<std::int32_t> counts;
        // nullptr when no log line is checked for the row.
        const char* logged;
    };
    // The first row yields the counts 10 and 15 in order. In the last row "ten" leaves the list
    // empty, and the message comes from the parser, while an absent key is reported by the
    // component.
    const Case cases[] = {
        {R"({"episodes": [{"levelCount": 10}, {"levelCount": 15}]})", {10, 15}, nullptr},
        {nullptr, {}, "[FirebaseSetup] Episodes: no value"},
        {R"({"episodes": [{"levelCount": "ten"}]})", {}, "[GameConfigWrapper] Episodes: "},
    };
    for (const auto& c : cases) {
        FakeRemoteConfig service;
        service.values = CompleteValues();
        if (c.text != nullptr) {
            service.values["Episodes"] = c.text;
        }
        RemoteConfigController controller;
        ScopedLogCapture capture;
        SetupScene scene;
        scene.Create(service, controller);
        // Checked for all rows: unlike the required keys, a missing or malformed Episodes value
        // does not stop the sequence.
        EXPECT_TRUE(controller.DataLoaded) << (c.text ? c.text : "absent");
        EXPECT_EQ(controller.EpisodesConfig.LevelCounts(), c.counts) << (c.text ? c.text : "absent");
        if (c.logged != nullptr) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
        }
    }
}

} // namespace
} // namespace twinspot
