/*
 * Checks an energy bar widget that shows the amount, a refill countdown, a full state and an
 * unlimited state. Energy changes reach the widget through the controller's EnergyUpdateNotify,
 * which updates texts and visibility at once and starts a timed slide of the bar. Begin has to run
 * first in a stage test, as it sets the stored energy and refill time before the controller is
 * initialized and the widget's first frame runs. After that Step moves the UTC clock, the
 * controller, the loop and the stage together.
 */
#include "economy/energy/UIEnergyBarUpdater.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../core/flow/LoopFixture.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// The bar stands at START when energy is full and at BORDER when it is empty, so with a maximum of
// 10 one unit of energy is worth 40 units of x.
constexpr Vector2 START{0.0f, 0.0f};
constexpr Vector2 BORDER{-400.0f, 0.0f};

// The widget on a stage, over an energy controller on a UTC clock the test sets; the game loop and
// timers drive the bar's moves.
class UIEnergyBarUpdaterTest : public testing::LoopFixture {
protected:
    UIEnergyBarUpdaterTest() {
        // The currencies are tied to the profile's resources here, before Begin writes energy and
        // the controller reads it.
        currencies.Initialize(profile.Data().PlayerResources);
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Node* canvas = stage.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        Node* widget = canvas->AddChild("EnergyBar");
        bar = widget->AddChild("Bar");
        bar->SetAnchoredPosition(START);
        amountText = widget->AddChild("Amount")->AddComponent<Text>();
        icon = widget->AddChild("Infinity");
        timerHolder = widget->AddChild("Timer");
        timerText = timerHolder->AddChild("TimerText")->AddComponent<Text>();
        fullHolder = widget->AddChild("Full");
        updater = widget->AddComponent<UIEnergyBarUpdater>();
        updater->SetController(&controller);
        updater->SetBar(bar);
        updater->SetBorderPosition(BORDER);
        updater->SetAmountText(amountText);
        updater->SetInfinityIcon(icon);
        updater->SetTimerText(timerText);
        updater->SetTimerHolder(timerHolder);
        updater->SetFullHolder(fullHolder);
    }

    Currency& Energy() { return *currencies.GetCurrency("Energy"); }
    DateTime Now() const { return DateTime::FromUtcTime(utc.UtcNow()); }
    // One frame: UTC time, the controller's step, the loop (timers, moves), then the components.
    void Step(float seconds = FRAME) {
        // UTC goes first so that the controller and the countdown see the new time in the same
        // step. The cast turns float seconds into the whole ticks of the system clock.
        utc.Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<float>(seconds)));
        controller.Update(seconds);
        Frame(seconds);
        stage.RunFrame();
    }
    void Begin(float energy, std::chrono::seconds nextRefillIn) {
        Energy().Set(energy);
        // The stamp lies in the future: it is the moment the next unit is due, so 45 s here shows
        // as 00:44 one second later.
        profile.Data().PlayerResources.SetLastEnergyRefillTimestamp(Now() + Ticks(nextRefillIn));
        // Energy and stamp must be in place by now, and the stage frame after it lets the widget
        // start from an initialized controller.
        controller.Initialize();
        stage.RunFrame();
    }

    // Declaration order matters: the controller is built from the clock, currencies and profile
    // above it, and the engine comes after the controller, so the stage and its widget are
    // destroyed while the controller still exists.
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-bar-unused", "1"}};
    CurrencyManager currencies{CreateGameCurrencies()};
    bool matchActive = false;
    // The lambda reads matchActive at the time of the call, so a test can switch the match on
    // after the controller is built.
    EnergyController controller{EnergySettings{}, currencies, profile, utc, [this] { return matchActive; }};
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* bar = nullptr;
    Text* amountText = nullptr;
    Node* icon = nullptr;
    Node* timerHolder = nullptr;
    Text* timerText = nullptr;
    Node* fullHolder = nullptr;
    UIEnergyBarUpdater* updater = nullptr;
};

TEST_F(UIEnergyBarUpdaterTest, StartsInstantlyAtTheAmountWithTheCountdown) {
    Begin(7.0f, 45s);
    // Three of ten units are missing, so the bar stands 3/10 of the way to the border: -400 * 0.3
    // = -120. The first display jumps there without a slide.
    EXPECT_EQ(bar->AnchoredPosition(), (Vector2{-120.0f, 0.0f}));
    EXPECT_FALSE(updater->IsBarMoving());
    EXPECT_EQ(amountText->GetText(), "7/10");
    EXPECT_TRUE(amountText->GetNode().ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_TRUE(timerHolder->ActiveSelf());
    Step(1.0f);
    EXPECT_EQ(timerText->GetText(), "00:44");
}

TEST_F(UIEnergyBarUpdaterTest, FullEnergyHidesTheTimerAndPutsTheBarAtItsStart) {
    Begin(10.0f, 45s);
    EXPECT_EQ(bar->AnchoredPosition(), START);
    EXPECT_FALSE(timerHolder->ActiveSelf());
    EXPECT_FALSE(updater->IsTimerOn());
    EXPECT_TRUE(fullHolder->ActiveSelf());
    EXPECT_EQ(amountText->GetText(), "10/10");
}

TEST_F(UIEnergyBarUpdaterTest, TheFullStateAndTheCountdownTakeTurnsWithTheAmount) {
    Begin(9.0f, 30s);
    EXPECT_TRUE(timerHolder->ActiveSelf());
    EXPECT_FALSE(fullHolder->ActiveSelf());
    Step(1.0f);
    EXPECT_EQ(timerText->GetText(), "00:29");

    // The last unit regenerates: the countdown gives way to the full state.
    for (int i = 0; i < 30 && controller.CurrentAmount() < 10.0f; ++i) {
        Step(1.0f);
    }
    ASSERT_EQ(controller.CurrentAmount(), 10.0f);
    EXPECT_FALSE(timerHolder->ActiveSelf());
    EXPECT_TRUE(fullHolder->ActiveSelf());

    // No step follows, so the swap between full state and countdown must happen inside the
    // notification itself.
    Energy().Set(0.0f);
    EXPECT_TRUE(timerHolder->ActiveSelf());
    EXPECT_FALSE(fullHolder->ActiveSelf());

    Energy().Set(10.0f);
    controller.AddInfinityTime();
    EXPECT_FALSE(fullHolder->ActiveSelf()) << "the unlimited state shows its own countdown";
}

TEST_F(UIEnergyBarUpdaterTest, AMatchHidesTheFullState) {
    Begin(10.0f, 30s);
    ASSERT_TRUE(fullHolder->ActiveSelf());
    matchActive = true;
    // Setting the flag notifies nobody. Moving the energy away from 10 and back makes real
    // changes, after which the widget looks at the match state again.
    Energy().Set(9.0f);
    Energy().Set(10.0f);
    EXPECT_FALSE(fullHolder->ActiveSelf());
    EXPECT_FALSE(timerHolder->ActiveSelf());
}

TEST_F(UIEnergyBarUpdaterTest, ChangesSlideTheBarAndANewChangeReplacesTheRunningMove) {
    Begin(5.0f, 45s);
    ASSERT_EQ(bar->AnchoredPosition(), (Vector2{-200.0f, 0.0f}));
    Energy().Set(10.0f);
    EXPECT_TRUE(updater->IsBarMoving());
    // Half of the 0.25 s slide from -200 to 0 gives -100, while the text already shows the final
    // amount.
    Step(0.125f);
    EXPECT_NEAR(bar->AnchoredPosition().x, -100.0f, 1e-3f);
    EXPECT_EQ(amountText->GetText(), "10/10");

    // Half-way, the energy drops to 0: the bar heads for the border from where it is.
    Energy().Set(0.0f);
    Step(0.25f);
    // One more frame makes sure the slide has ended even if 0.25 s falls just short in float
    // arithmetic.
    Step(FRAME);
    EXPECT_FALSE(updater->IsBarMoving());
    EXPECT_EQ(bar->AnchoredPosition(), BORDER);
}

TEST_F(UIEnergyBarUpdaterTest, EveryFrameNotificationsDoNotRestartTheMove) {
    Begin(5.0f, 45s);
    Energy().Set(10.0f);
    // 15 frames of 1/60 s are exactly the move's 0.25 s, while the controller notifies every frame.
    for (int i = 0; i < 14; ++i) {
        Step();
    }
    EXPECT_TRUE(updater->IsBarMoving());
    // After 14 of 15 frames 1/15 of the way is left: -200 / 15 = -13.3. A move restarted by the
    // notifications would still be much farther away.
    EXPECT_NEAR(bar->AnchoredPosition().x, -200.0f / 15.0f, 1e-2f);
    Step();
    // The fifteenth frame reaches the end; this sixteenth one leaves room for rounding.
    Step();
    EXPECT_FALSE(updater->IsBarMoving());
    EXPECT_EQ(bar->AnchoredPosition(), START);
}

TEST_F(UIEnergyBarUpdaterTest, UnlimitedStateShowsTheIconAndCountsDownToItsEnd) {
    Begin(3.0f, 45s);
    controller.AddInfinityTime();
    EXPECT_TRUE(updater->IsInfinity());
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_FALSE(amountText->GetNode().ActiveSelf());
    EXPECT_TRUE(timerHolder->ActiveSelf());
    // Longer than the 0.25 s slide, so the bar has arrived. 59:59.7 remain of the hour, and the
    // fraction is cut off.
    Step(0.3f);
    EXPECT_EQ(bar->AnchoredPosition(), START) << "full while unlimited";
    EXPECT_EQ(timerText->GetText(), "59:59");
    Step(1.0f);
    EXPECT_EQ(timerText->GetText(), "59:58");

    // When it ends the next frame brings the amount back.
    utc.Advance(1h);
    Step();
    EXPECT_FALSE(updater->IsInfinity());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_TRUE(amountText->GetNode().ActiveSelf());
}

TEST_F(UIEnergyBarUpdaterTest, TimerIsHiddenDuringAMatch) {
    matchActive = true;
    Begin(4.0f, 45s);
    EXPECT_FALSE(timerHolder->ActiveSelf());
    EXPECT_EQ(amountText->GetText(), "4/10");
}

TEST_F(UIEnergyBarUpdaterTest, DestroyedWidgetStopsListening) {
    Begin(4.0f, 45s);
    ASSERT_EQ(controller.EnergyUpdateNotify.Count(), 1u);
    // The change starts a slide, so that disposing happens in the middle of a move and has to stop
    // it as well as the subscription.
    Energy().Set(9.0f);
    ASSERT_TRUE(updater->IsBarMoving());
    updater->Dispose();
    EXPECT_EQ(controller.EnergyUpdateNotify.Count(), 0u);
    EXPECT_FALSE(updater->IsBarMoving());
    Step(0.5f);
    EXPECT_EQ(amountText->GetText(), "9/10");
}

TEST(UIEnergyBarUpdaterCountdown, MinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, negative times count as zero, and minutes run past 59
    // instead of turning into hours: 6000 s is 100:00.
    for (const Case c : {Case{0, "00:00"}, Case{59.9, "00:59"}, Case{90, "01:30"}, Case{3600, "60:00"},
                         Case{-5, "00:00"}, Case{6000, "100:00"}}) {
        EXPECT_EQ(UIEnergyBarUpdater::FormatCountdown(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
} // namespace twinspot
