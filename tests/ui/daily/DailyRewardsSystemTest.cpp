/*
 * Tests when the daily reward window is offered, opened, tapped and closed, using a real popup
 * chain and windows stack. A map entry signal makes the registered callback decide whether to
 * queue the window, and the chain opens it on a later frame if the reward is still due. The tests
 * steer this through three things the window reads: the hand-set clock, the reward record in the
 * profile and the match flag. Two loops are involved: Frame moves the popup chain, while the
 * engine's Step moves the window's own animation.
 */
#include "ui/daily/DailyRewardsSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "configs/RemoteConfigController.h"
#include "core/flow/LoopFixture.h"
#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/frame/EngineFrame.h"
#include "engine/scene/Stage.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/windows/MapPopups.h"
#include "ui/windows/PopupChain.h"
#include "ui/windows/WindowSignals.h"
#include "ui/windows/WindowsStack.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// The window on a real popup chain and windows stack, entered from the map by signals; what it shows
// is seen through the stack's count and its view.
class DailyRewardsSystemTest : public testing::LoopFixture {
protected:
    DailyRewardsSystemTest() {
        bus->Declare<WindowOpenedSignal>();
        bus->Declare<WindowClosedSignal>();
        bus->Declare<EnterGlobalMapSignal>();
        bus->Declare<PlayButtonPressSignal>();
        bus->Declare<GameplayFinishedSignal>();
        stack->Initialize();
        currencies.Initialize(profile.Data().PlayerResources);
        config.DataLoaded = true;
        // Day n pays 10 x n coins, so the amount paid also tells which day was collected.
        for (std::int32_t day = 1; day <= 28; ++day) {
            config.DailyRewardsConfig.items.push_back({day, {{"Soft", 10 * day}}});
        }
        Node* root = stage.CreateRoot("Daily");
        view = root->AddChild("View");
        window = root->AddComponent<DailyRewardsSystem>();
        DailyRewardsSystem::Services services;
        services.profile = &profile;
        services.config = &config;
        services.currencies = &currencies;
        services.popupChain = chain.get();
        services.clock = &utc;
        services.signalBus = bus.get();
        // The flag is read when the window asks, so a test can change it after the setup.
        services.isMatchActive = [this] { return matchActive; };
        window->SetServices(services);
        window->SetWindow(view);
        window->Initialize();
        popups->Initialize();
        // Runs on map entry, when the window itself decides whether there is anything to offer.
        popups->Register(MapPopups::DAILY_REWARD_ORDER, [this]() -> WindowBase* { return window->OfferOnMapEntry(); });
    }
    ~DailyRewardsSystemTest() override {
        // The popups were built on top of the chain, so they are disposed first.
        popups->Dispose();
        chain->Dispose();
    }

    void EnterMap() { bus->Fire(EnterGlobalMapSignal{}); }
    // Frames of the game loop (the popup chain) and of the engine (the window's own steps).
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) {
            Frame();
            engine.Step(FRAME);
        }
    }
    float Coins() { return currencies.GetCurrency("Soft")->Amount(); }
    // Asks for both signs, so a window left on the stack with its view off does not count as
    // shown.
    bool Shown() const { return stack->GetWindowsCount() == 1 && view->ActiveSelf(); }
    // Writes the record as if a reward for that day had been collected at that moment.
    void LastRewardAt(UtcTime moment, std::int32_t day) {
        profile.Data().DailyReward.Set(day, DateTime::FromUtcTime(moment).ToBinary());
    }

    // Members are initialised in this order: the stage refers into the engine, and the stack, the
    // chain and the popups take the objects declared before them.
    EngineFrame engine;
    Stage& stage = engine.GetStage();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::shared_ptr<WindowsStack> stack = std::make_shared<WindowsStack>(bus);
    std::shared_ptr<PopupChain> chain = std::make_shared<PopupChain>(stack, loop);
    std::shared_ptr<MapPopups> popups = std::make_shared<MapPopups>(chain, bus);
    const UtcTime start = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 12h;
    ManualUtcClock utc{start};
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-daily-ui-unused", "1"}};
    CurrencyManager currencies{CreateGameCurrencies()};
    RemoteConfigController config;
    bool matchActive = false;
    Node* view = nullptr;
    DailyRewardsSystem* window = nullptr;
};

TEST_F(DailyRewardsSystemTest, AFirstEntryQueuesTheWindowOnceAndItOpensOnTheNextFrame) {
    EnterMap();
    EnterMap();
    EXPECT_EQ(chain->ScheduledCount(), 1u) << "two entries before it opens queue it once";
    EXPECT_FALSE(Shown());
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(window->CurrentPhase(), DailyRewardsSystem::Phase::Appearing);
    // Tried again with the window already open: neither the waiting entry nor the open window may
    // lead to a second one.
    EnterMap();
    EXPECT_EQ(chain->ScheduledCount(), 0u) << "an open window is not queued again";
    window->Hide();
    EXPECT_EQ(stack->GetWindowsCount(), 0);
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(DailyRewardsSystemTest, NothingIsQueuedWithinADayOrForAClockMovedBack) {
    // The last reward lies one hour before start, so these offsets mean 1 h and 23 h 59 min after
    // it, and 47 h before it. None of them makes a reward due.
    for (const std::chrono::minutes offset : {std::chrono::minutes(0), 22h + 59min, std::chrono::minutes(-48h)}) {
        LastRewardAt(start - 1h, 3);
        utc.Set(start + offset);
        EnterMap();
        Frame();
        EXPECT_EQ(chain->ScheduledCount(), 0u);
        EXPECT_FALSE(Shown());
    }
    // 23 h after start is exactly 24 h after the last reward, so the limit itself already counts
    // as due.
    utc.Set(start + 23h);
    EnterMap();
    Frame();
    EXPECT_TRUE(Shown()) << "a whole day after the last reward";
    EXPECT_EQ(window->CurrentDay(), 3);
}

TEST_F(DailyRewardsSystemTest, AQueuedWindowWhoseRewardIsNoLongerDueStaysClosed) {
    EnterMap();
    LastRewardAt(start, 1);
    // Makes the window take up the record changed after it was queued. With the clock then set
    // before that reward, the check made on opening must turn the queued window away.
    window->Load();
    utc.Set(start - 2h);
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(stack->GetWindowsCount(), 0);
}

TEST_F(DailyRewardsSystemTest, AMatchStartedBeforeTheWindowOpensHoldsItUntilTheMatchIsOver) {
    EnterMap();
    // Pressed before any frame has run, so the window is queued but not yet open.
    bus->Fire(PlayButtonPressSignal{});
    Frame();
    EXPECT_FALSE(Shown()) << "the match starts first";

    // The match ends: the map is entered while the match screen still closes, then it is gone.
    matchActive = true;
    EnterMap();
    Frame();
    EXPECT_FALSE(Shown());
    matchActive = false;
    // No new map entry follows: the end of the match is enough to let the waiting window open.
    bus->Fire(GameplayFinishedSignal{});
    Frame();
    EXPECT_TRUE(Shown());
}

TEST_F(DailyRewardsSystemTest, TheTapCollectsOnceTodaysCardHasOpenedAndTheWindowThenCloses) {
    const float before = Coins();
    EnterMap();
    // Long enough for the window to open, but too short for today's card.
    Play(0.5f);
    ASSERT_TRUE(Shown());
    window->OnTap();
    EXPECT_FLOAT_EQ(Coins(), before) << "a tap before the card opens collects nothing";
    Play(DailyRewardsSystem::OPEN_DELAY + DailyRewardsSystem::KEY_ANIMATION_OPEN_TIME);
    ASSERT_EQ(window->CurrentPhase(), DailyRewardsSystem::Phase::WaitingForTap);
    window->OnTap();
    // A second tap straight after the first must not pay again; day 1 is worth 10 coins in total.
    window->OnTap();
    EXPECT_FLOAT_EQ(Coins(), before + 10.0f) << "once";
    EXPECT_EQ(profile.Data().DailyReward.CurrentDayInRow(), 1);
    // Covers the progress animation and the closing delay, with a little to spare.
    Play(DailyRewardsSystem::PROGRESS_TIME + DailyRewardsSystem::CLOSE_DELAY + 0.1f);
    EXPECT_EQ(window->CurrentPhase(), DailyRewardsSystem::Phase::Hidden);
    EXPECT_EQ(stack->GetWindowsCount(), 0);
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(DailyRewardsSystemTest, AClockMovedBackBeforeTheTapPaysNothingAndCloses) {
    // Collected 25 h ago, so the reward is due when the window opens.
    LastRewardAt(start - 25h, 6);
    const float before = Coins();
    EnterMap();
    Play(DailyRewardsSystem::OPEN_DELAY + DailyRewardsSystem::KEY_ANIMATION_OPEN_TIME + 0.1f);
    ASSERT_EQ(window->CurrentPhase(), DailyRewardsSystem::Phase::WaitingForTap);
    // Now just 23 h after the last reward, less than a day. The tap checks again, pays nothing,
    // keeps day 6 and closes the window at once, without another frame.
    utc.Set(start - 2h);
    window->OnTap();
    EXPECT_FLOAT_EQ(Coins(), before);
    EXPECT_EQ(profile.Data().DailyReward.CurrentDayInRow(), 6);
    EXPECT_EQ(stack->GetWindowsCount(), 0);
}

TEST_F(DailyRewardsSystemTest, AConfigurationWithoutTodaysEntryQueuesNothing) {
    config.DailyRewardsConfig.items.clear();
    EnterMap();
    Frame();
    EXPECT_FALSE(Shown());
    // The entry for day 1 is back, so the loaded flag alone must hold the window back this time.
    config.DataLoaded = false;
    config.DailyRewardsConfig.items.push_back({1, {{"Soft", 10}}});
    EnterMap();
    Frame();
    EXPECT_FALSE(Shown()) << "the configuration has not arrived yet";
}

} // namespace
} // namespace twinspot
