/*
 * Drives the advertisement facade over the test ad provider and checks which callbacks run, in
 * which order, and which analytics events go out. The fakes for screen, network and consent only
 * record or answer, so each test plays the viewer itself by calling the adapter's started, watched
 * and closed methods. Callbacks gather in `calls` and events in `events.lines`, and whole lists
 * are compared, so an extra or repeated entry fails a test as well as a missing one.
 */
#include "services/ads/Advertisement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/frame/EngineContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ads/TestAdAdapter.h"
#include "platform/consent/IConsentService.h"
#include "platform/reachability/IReachability.h"
#include "services/analytics/Analytic.h"

namespace twinspot {
namespace {

// The events reported, as "name result" (with the connection flag when it is false).
class RecordedEvents final : public IAnalyticsService {
public:
    // Folds an event into one short string so that tests can compare lists of text. Only
    // departures from the normal case are added for the connection and the ad type, so a rewarded
    // video requested online leaves just "video_ads_started start". The words follow the order of
    // the parameters, and std::get throws if a value has another type than expected.
    void ReportEvent(const std::string& name, const AnalyticsParams* params) override {
        std::string line = name;
        if (params != nullptr) {
            for (const auto& [key, value] : *params) {
                if (key == "result") {
                    line += " " + std::get<std::string>(value);
                }
                if (key == "connection" && !std::get<bool>(value)) {
                    line += " offline";
                }
                if (key == "ad_type" && std::get<std::string>(value) != "rewarded") {
                    line += " not-rewarded";
                }
            }
        }
        lines.push_back(line);
    }
    void SendEventsBuffer() override {}

    std::vector<std::string> lines;
};

// Showing a video only counts the call and keeps its length. No time passes and nothing is
// reported back, so the video stays open until the test calls the adapter.
class Screen final : public ITestAdScreen {
public:
    void Present(float seconds) override {
        ++presented;
        watchSeconds = seconds;
    }
    int presented = 0;
    float watchSeconds = 0.0f;
};

class Network final : public IReachability {
public:
    bool IsOnline() const override { return online; }
    bool online = true;
};

// The facade over the test provider, with what each flow called back.
class AdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("twinspot-ads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        prefs = std::make_unique<PlayerPrefs>(folder);
        // The scope has to be lent before consent is granted, since consent is kept per scope and
        // a grant with nothing lent has no effect.
        lent.emplace(services);
        Analytic::GrantDataPrivacyConsent();
    }
    void TearDown() override {
        lent.reset();
        std::filesystem::remove_all(folder);
    }

    // Starts the facade over a provider with the fill and asks for one video.
    void Request(Advertisement& ads) {
        // Each callback leaves its own word, so `calls` shows both which ones ran and their order.
        ads.ShowRewardedVideo([this] { calls.push_back("success"); }, [this] { calls.push_back("fail"); },
                              [this] { calls.push_back("completion"); }, [this] { calls.push_back("closed"); }, "map");
    }

    EngineContext engine;
    std::filesystem::path folder;
    std::unique_ptr<PlayerPrefs> prefs;
    RecordedEvents events;
    Analytic::Services services{&events, nullptr, false};
    std::optional<Analytic::Scope> lent;
    Screen screen;
    Network network;
    std::vector<std::string> calls;
};

TEST_F(AdvertisementTest, AVideoWatchedToTheEndPaysOnceWhenClosed) {
    TestAdAdapter adapter(TestAdFill::Available, 3.0f);
    adapter.SetScreen(&screen);
    Advertisement ads({adapter, *prefs, &network});
    ads.Initialize();
    auto mixer = std::make_shared<AudioMixer>("Main", engine.GetAudio());
    // The facade's parameter is tied to the master volume, which lets the test read the muting
    // back through GetFloat.
    mixer->ExposeVolume(Advertisement::VOLUME_PARAMETER, mixer->Master());
    ads.SetMixer(mixer);
    ASSERT_TRUE(ads.IsRewardedVideoReady());

    Request(ads);
    EXPECT_EQ(screen.presented, 1);
    EXPECT_FLOAT_EQ(screen.watchSeconds, 3.0f);
    EXPECT_FALSE(ads.IsRewardedVideoReady()) << "one video at a time";
    float volume = 0.0f;
    ASSERT_TRUE(mixer->GetFloat(Advertisement::VOLUME_PARAMETER, volume));
    EXPECT_FLOAT_EQ(volume, 0.0f) << "the video is not on screen yet";
    adapter.OnVideoStarted();
    ASSERT_TRUE(mixer->GetFloat(Advertisement::VOLUME_PARAMETER, volume));
    EXPECT_FLOAT_EQ(volume, AudioMixer::MIN_DECIBELS) << "the game is muted while the video plays";
    adapter.OnWatchedToEnd();
    EXPECT_TRUE(calls.empty()) << "the reward waits for the close";
    adapter.OnClosed();
    // The second close is deliberate: the lists below must still hold each callback and each event
    // once.
    adapter.OnClosed();
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "completion", "closed"}));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"video_ads_available success", "video_ads_started start",
                                                      "video_ads_watch watched"}));
    EXPECT_TRUE(ads.IsRewardedVideoReady()) << "the next video is loaded after the close";
}

TEST_F(AdvertisementTest, AVideoClosedEarlyPaysNothingAndReportsNoWatch) {
    TestAdAdapter adapter(TestAdFill::Available);
    adapter.SetScreen(&screen);
    Advertisement ads({adapter, *prefs, &network});
    ads.Initialize();
    Request(ads);
    adapter.OnVideoStarted();
    adapter.OnClosed();
    // The end of the video is reported after the close here, and this late report must neither pay
    // the reward nor send a watch event.
    adapter.OnWatchedToEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"video_ads_available success", "video_ads_started start"}));
}

TEST_F(AdvertisementTest, NoVideoFailsOnceAndReportsItNotAvailable) {
    struct Case {
        TestAdFill fill;
        bool errorLogged;
    };
    // Both fills look the same to the player, with "fail" then "completion". They differ in the
    // log: having no video is not an error, while a refused load is logged by the adapter.
    for (const Case& c : {Case{TestAdFill::None, false}, Case{TestAdFill::LoadFails, true}}) {
        ScopedLogCapture capture;
        // Both cases run in the same fixture, so what the first one recorded has to be cleared
        // before the second.
        calls.clear();
        events.lines.clear();
        TestAdAdapter adapter(c.fill);
        adapter.SetScreen(&screen);
        Advertisement ads({adapter, *prefs, &network});
        ads.Initialize();
        EXPECT_FALSE(ads.IsRewardedVideoReady());
        // The network is down only during the request, which is what puts "offline" into the
        // expected event line.
        network.online = false;
        Request(ads);
        network.online = true;
        EXPECT_EQ(screen.presented, 0);
        EXPECT_EQ(calls, (std::vector<std::string>{"fail", "completion"}));
        EXPECT_EQ(events.lines, (std::vector<std::string>{"video_ads_available not_available offline"}));
        EXPECT_TRUE(capture.Contains("[Advertisement] Cant show rewarded ad"));
        EXPECT_EQ(capture.Contains("[TestAdAdapter] Failed to load: the test provider refused the request"),
                  c.errorLogged);
    }
}

TEST_F(AdvertisementTest, DisabledAdsPayAtOnceAndTheBoughtOffFlagPersists) {
    // The provider has no video to give, so the "success" below can only come from the ads being
    // disabled. No video opens, hence no "closed" and no events.
    TestAdAdapter adapter(TestAdFill::None);
    Advertisement ads({adapter, *prefs, nullptr});
    ads.Initialize();
    EXPECT_TRUE(ads.IsAdvertisementEnabled());
    ads.SetAdsDisabled(true);
    Request(ads);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "completion"}));
    EXPECT_TRUE(events.lines.empty());

    ads.SwitchOffAdvertisement();
    // A second facade over the same preferences stands for the next start of the game. It can know
    // of the purchase only through the stored value.
    Advertisement again({adapter, *prefs, nullptr});
    again.Initialize();
    EXPECT_FALSE(again.IsAdvertisementEnabled());
    EXPECT_EQ(prefs->GetInt(Advertisement::ADS_BOUGHT_KEY), 1);
    again.SwitchOnAdvertisement();
    EXPECT_TRUE(again.IsAdvertisementEnabled());
}

TEST(TestAdFill, ParsesTheOptionWords) {
    EXPECT_EQ(ParseTestAdFill("available"), TestAdFill::Available);
    EXPECT_EQ(ParseTestAdFill("none"), TestAdFill::None);
    EXPECT_EQ(ParseTestAdFill("fail"), TestAdFill::LoadFails);
    // An unknown word gives an empty optional and not a default fill, so the caller can tell a
    // mistyped option from a valid one.
    EXPECT_FALSE(ParseTestAdFill("sometimes").has_value());
}

} // namespace
} // namespace twinspot

namespace twinspot {
namespace {

class Consent final : public IConsentService {
public:
    // Answers within the call itself, with whatever `given` holds at that moment.
    void RunConsentFlow(Delegate<void(bool)> done) override { done(given); }
    bool IsConsentGiven() const override { return given; }
    bool given = false;
};

TEST_F(AdvertisementTest, NoAdIsOfferedOrShownBeforeTheConsent) {
    TestAdAdapter adapter(TestAdFill::Available);
    adapter.SetScreen(&screen);
    Consent consent;
    Advertisement ads({adapter, *prefs, &network, &consent});
    ads.Initialize();
    // The adapter does have a video loaded, so the refusal by the facade on the next line is due
    // to the missing consent alone.
    ASSERT_TRUE(adapter.IsRewardedVideoReady());
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    Request(ads);
    EXPECT_EQ(screen.presented, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"fail", "completion"}));

    // Consent changes without a new Initialize, so the facade has to ask for it on each request
    // and not remember the first answer.
    consent.given = true;
    calls.clear();
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    Request(ads);
    EXPECT_EQ(screen.presented, 1) << "once consent is given the video plays";
}

} // namespace
} // namespace twinspot
