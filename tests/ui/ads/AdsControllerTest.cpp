/*
 * Drives the rewarded-video flow from a request signal on the bus to its outcome, read from the
 * coin balance, the popup and a count of connection errors. The tests act as the video provider by
 * calling the adapter's callbacks in order: started, watched to the end, closed. The fixture wires
 * one bus, popup and network switch into the controller, so a test changes the conditions by
 * flipping a flag or replacing the provider before it presses.
 */
#include "ui/ads/AdsController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "configs/RemoteConfigController.h"
#include "core/signals/SignalBus.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/frame/EngineContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Stage.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "platform/ads/TestAdAdapter.h"
#include "platform/reachability/IReachability.h"
#include "services/ads/Advertisement.h"
#include "ui/ads/AdsPopup.h"
#include "ui/windows/WindowSignals.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

class Screen final : public ITestAdScreen {
public:
    void Present(float) override { ++presented; }
    int presented = 0;
};

class Network final : public IReachability {
public:
    bool IsOnline() const override { return online; }
    bool online = true;
};

// The map's rewarded-video flow over the test provider, asked for by the ads button's signal.
class AdsControllerTest : public ::testing::Test {
protected:
    AdsControllerTest() {
        // Signals are declared before anything subscribes to or fires them.
        bus.Declare<RequestAdSignal>();
        bus.Declare<ConnectionErrorSignal>();
        bus.Declare<WindowOpenedSignal>();
        bus.Declare<WindowClosedSignal>();
        std::filesystem::create_directories(folder);
        currencies.Initialize(profile.Data().PlayerResources);
        config.CommonConfig.adReward = 25;
        adapter.SetScreen(&screen);
        advertisement.Initialize();
        Node* root = engine.GetStage().CreateRoot("AdsPopup");
        view = root->AddChild("View");
        popup = root->AddComponent<AdsPopup>();
        popup->SetSignalBus(&bus);
        popup->SetView(view);
        // Built here, not in the member list, because it takes a reference to the popup, which
        // exists only once the node tree is made.
        controller.emplace(AdsController::Dependencies{advertisement, *popup, bus, &currencies, &config, &network});
        controller->Initialize();
        // The Connection is kept in a member declared after the bus, so it is destroyed before the
        // bus.
        errors = bus.Subscribe<ConnectionErrorSignal>([this](const ConnectionErrorSignal&) { ++connectionErrors; });
    }
    ~AdsControllerTest() override { std::filesystem::remove_all(folder); }

    float Coins() { return currencies.GetCurrency("Soft")->Amount(); }
    void Press() { bus.Fire(RequestAdSignal{}); }

    EngineContext engine;
    SignalBus bus;
    // The process id keeps test processes running side by side out of each other's folder, which
    // the destructor deletes.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("twinspot-ads-controller-" + std::to_string(::getpid()));
    PlayerPrefs prefs{folder};
    PlayerProfile profile{PlayerProfileSettings{folder / "profile", "1"}};
    CurrencyManager currencies{CreateGameCurrencies()};
    RemoteConfigController config;
    Network network;
    Screen screen;
    TestAdAdapter adapter{TestAdFill::Available};
    Advertisement advertisement{{adapter, prefs, &network}};
    Node* view = nullptr;
    AdsPopup* popup = nullptr;
    std::optional<AdsController> controller;
    Connection errors;
    int connectionErrors = 0;
};

TEST_F(AdsControllerTest, AWatchedVideoPaysTheAdRewardOnceAndShowsIt) {
    const float before = Coins();
    Press();
    ASSERT_EQ(screen.presented, 1);
    Press();
    EXPECT_EQ(screen.presented, 1) << "one request at a time";
    // This full sequence earns the 25 coins; the second video below gets just the close and adds
    // nothing.
    adapter.OnVideoStarted();
    adapter.OnWatchedToEnd();
    adapter.OnClosed();
    EXPECT_FLOAT_EQ(Coins(), before + 25.0f);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(view->ActiveSelf());
    Press();
    EXPECT_EQ(screen.presented, 1) << "no video while the reward is shown";
    popup->Hide();
    Press();
    EXPECT_EQ(screen.presented, 2) << "the next request after the popup closed";
    adapter.OnClosed();
    EXPECT_FLOAT_EQ(Coins(), before + 25.0f) << "closed early: nothing more";
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(AdsControllerTest, OfflineRaisesTheConnectionErrorAndShowsNoVideo) {
    // The controller and the advertisement hold a pointer to this object, so the change reaches
    // them after construction.
    network.online = false;
    Press();
    EXPECT_EQ(connectionErrors, 1);
    EXPECT_EQ(screen.presented, 0);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(AdsControllerTest, NoVideoShowsTheMessageAndPaysNothing) {
    TestAdAdapter empty(TestAdFill::None);
    Advertisement noVideos({empty, prefs, &network});
    noVideos.Initialize();
    AdsController other({noVideos, *popup, bus, &currencies, &config, &network});
    // The first controller must go before the other starts listening: both would answer the same
    // signal, and the first one's provider has a video to show.
    controller.reset();
    other.Initialize();
    const float before = Coins();
    Press();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FLOAT_EQ(Coins(), before);
    // Hidden first, so the last check can pass only if the second request shows the popup again.
    popup->Hide();
    Press();
    EXPECT_TRUE(popup->IsShown()) << "every request that finds no video says so";
}

} // namespace
} // namespace twinspot
