/*
 * Drives EnergyController with a clock moved by hand and checks how energy regenerates, rests,
 * turns unlimited and is spent. A test usually sets the amount and the stored refill time first,
 * then calls Initialize, which catches up on missed refills, and then moves time through Frame or
 * the resume event. Controller, currencies and player record share state, so the checks compare
 * the amount, the next refill time in memory and the time in the record. With the default settings
 * a step adds 1 energy every 90 s up to 10, and unlimited energy lasts an hour.
 */
#include "economy/energy/EnergyController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/log/Log.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// An empty type is enough, because SubscribeGameFinished takes the signal type as a template
// argument and the test only needs the signal to be fired.
struct FinishSignal {};

// Energy on an unsaved player record, with a UTC clock the test sets.
class EnergyControllerTest : public ::testing::Test {
protected:
    // The controller member is already constructed here but not initialized, which leaves each
    // test free to prepare the amount and the stored time first.
    EnergyControllerTest() { currencies.Initialize(profile.Data().PlayerResources); }

    Currency& Energy() { return *currencies.GetCurrency("Energy"); }
    // Fetched anew on each call, so checks made after profile.Reset() read the record the profile
    // holds then.
    PlayerResourcesData& Resources() { return profile.Data().PlayerResources; }
    DateTime Now() const { return DateTime::FromUtcTime(clock.UtcNow()); }
    void Frame(std::chrono::system_clock::duration advance = 16ms) {
        // The clock moves before Update, so the controller sees the new time in the same frame.
        // Update still gets 1/60 s when the clock leaps by hours, which shows that refills follow
        // the clock and not the summed frame times.
        clock.Advance(advance);
        controller.Update(1.0f / 60.0f);
    }

    ManualUtcClock clock{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 1h};
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-energy-unused", "1"}};
    CurrencyManager currencies{CreateGameCurrencies()};
    bool matchActive = false;
    Event<> resumed;
    // Declared after the clock, profile, currencies and event it works with, so it is built after
    // them and destroyed before them. The lambda reads matchActive at each call, which lets a test
    // start or end a match between two frames.
    EnergyController controller{EnergySettings{}, currencies, profile, clock, [this] { return matchActive; }};
    std::vector<float> notified;
};

TEST_F(EnergyControllerTest, CatchUpRunsOneStepPerStartedPeriod) {
    Energy().Set(3.0f);
    // A stored time in the past is a refill that fell due then. Four minutes are 2.67 periods, and
    // the started third one counts too, so 3 energy becomes 6.
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(-4min));
    controller.Initialize();
    // ceiling(4 / 1.5) = 3 steps.
    EXPECT_EQ(controller.CurrentAmount(), 6.0f);
    EXPECT_EQ(controller.NextRefillTimestamp(), Now() + Ticks(90s));
    EXPECT_EQ(Resources().LastEnergyRefillTimestamp(), Now() + Ticks(90s));
}

TEST_F(EnergyControllerTest, CatchUpStopsAtTheMaximumAndLeavesTheStoredTimeAlone) {
    // Energy starts full at 10, so the three missed hours add nothing, and the stored time must
    // stay as it was instead of moving to the next refill.
    const DateTime stored = Now() + Ticks(-3h);
    Resources().SetLastEnergyRefillTimestamp(stored);
    ASSERT_EQ(Energy().Amount(), 10.0f);
    controller.Initialize();
    EXPECT_EQ(controller.CurrentAmount(), 10.0f);
    EXPECT_EQ(Resources().LastEnergyRefillTimestamp(), stored);

    // A long absence fills up to the maximum and no further.
    EnergyController other{EnergySettings{}, currencies, profile, clock};
    Energy().Set(2.0f);
    // Twenty years of missed periods would be millions of steps; the result must still be 10,
    // reached from 2.
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(-24h * 365 * 20));
    other.Initialize();
    EXPECT_EQ(other.CurrentAmount(), 10.0f);
}

TEST_F(EnergyControllerTest, NeverRegeneratedPlayerGetsNoCatchUp) {
    Energy().Set(4.0f);
    ASSERT_TRUE(Resources().LastEnergyRefillTimestamp().IsMinValue());
    controller.Initialize();
    EXPECT_EQ(controller.CurrentAmount(), 4.0f);
    // The minimum timestamp means that no refill was ever stored. Counting periods from it would
    // fill the energy at once, so Initialize keeps the 4 and makes the next refill due now.
    EXPECT_EQ(controller.NextRefillTimestamp(), Now());
    // The first frame finds the refill due and starts the regular rhythm.
    Frame(0ms);
    EXPECT_EQ(controller.CurrentAmount(), 5.0f);
    EXPECT_EQ(controller.NextRefillTimestamp(), Now() + Ticks(90s));
}

// A reset of the player record (a new game) ends the unlimited state read from the old record, and what
// the controller writes afterwards lands in the record the profile saves.
TEST_F(EnergyControllerTest, ResetRecordIsReadAgainAndWrittenTo) {
    controller.Initialize();
    controller.AddInfinityTime();
    ASSERT_TRUE(controller.IsInfinityTimeOn());

    profile.Reset();
    EXPECT_FALSE(controller.IsInfinityTimeOn());
    EXPECT_TRUE(controller.InfinityEnergyStartTimestamp().IsMinValue());

    clock.Advance(5min);
    controller.AddInfinityTime();
    EXPECT_EQ(Resources().InfinityEnergyStartTimestamp(), Now());
    Energy().Set(3.0f);
    // The unlimited state is on again here, yet the refill step still runs and stores its next
    // time, so the write to the new record can be observed.
    Frame(2min);
    EXPECT_EQ(Resources().LastEnergyRefillTimestamp(), Now() + Ticks(90s));
}

TEST_F(EnergyControllerTest, ClockMovedBackwardsRegeneratesNothingUntilItPassesTheStoredTime) {
    Energy().Set(5.0f);
    // Ten minutes ahead is more than the 90 s a regular refill can lie in the future, which is how
    // the controller recognizes a clock that was set back.
    const DateTime stored = Now() + Ticks(10min);
    Resources().SetLastEnergyRefillTimestamp(stored);
    ScopedLogCapture capture;
    controller.Initialize();
    EXPECT_EQ(controller.CurrentAmount(), 5.0f);
    EXPECT_EQ(Resources().LastEnergyRefillTimestamp(), stored);
    EXPECT_TRUE(capture.Contains("[EnergyController] the clock is behind the stored refill time"));

    Frame(9min);
    EXPECT_EQ(controller.CurrentAmount(), 5.0f);
    // The two frames add up to 10 min 1 s, one second past the stored time, so exactly one step is
    // due and 5 becomes 6.
    Frame(61s);
    EXPECT_EQ(controller.CurrentAmount(), 6.0f);
}

TEST_F(EnergyControllerTest, FrameStepRegeneratesWhenDueNotifiesAndRestsDuringAMatch) {
    Energy().Set(8.0f);
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(30s));
    controller.Initialize();
    controller.EnergyUpdateNotify.Add([this](float fraction, bool instant) {
                                     EXPECT_FALSE(instant);
                                     notified.push_back(fraction);
                                 })
        .Release();

    Frame(20s);
    EXPECT_EQ(controller.CurrentAmount(), 8.0f);
    EXPECT_EQ(notified, (std::vector<float>{0.8f}));

    matchActive = true;
    // By now 40 s have passed and the refill due at 30 s is overdue, but the match holds back both
    // the step and the notification.
    Frame(20s);
    EXPECT_EQ(controller.CurrentAmount(), 8.0f) << "no regeneration while a match runs";
    EXPECT_EQ(notified.size(), 1u);

    matchActive = false;
    notified.clear();
    // No time passes, so the overdue refill alone causes the step. The next one is counted from
    // this frame, not from the moment the refill fell due during the match.
    Frame(0s);
    // The currency's change notifies, then the frame itself.
    EXPECT_EQ(controller.CurrentAmount(), 9.0f);
    EXPECT_EQ(notified, (std::vector<float>{0.9f, 0.9f}));
    EXPECT_EQ(controller.NextRefillTimestamp(), Now() + Ticks(90s));
}

TEST_F(EnergyControllerTest, MatchEndRestartsTheCountdownInMemoryOnly) {
    Energy().Set(2.0f);
    const DateTime stored = Now() + Ticks(10s);
    Resources().SetLastEnergyRefillTimestamp(stored);
    controller.Initialize();
    SignalBus bus;
    bus.Declare<FinishSignal>();
    controller.SubscribeGameFinished<FinishSignal>(bus);
    // Only 5 s of the countdown are left when the signal arrives; it starts over at 90 s, while
    // the record keeps the earlier time.
    clock.Advance(5s);
    bus.Fire(FinishSignal{});
    EXPECT_EQ(controller.NextRefillTimestamp(), Now() + Ticks(90s));
    EXPECT_EQ(Resources().LastEnergyRefillTimestamp(), stored);
    // The bus is a local and dies before the fixture's controller, so the subscription is given up
    // while the bus still exists.
    controller.Dispose();
    EXPECT_EQ(bus.SubscriberCount<FinishSignal>(), 0u);
}

TEST_F(EnergyControllerTest, UnlimitedEnergyMakesPlayingFreeForItsDuration) {
    // With the refill a minute away, the 10 s frame at the end cannot raise the amount and notify
    // through the currency.
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(60s));
    controller.Initialize();
    Energy().Set(0.0f);
    EXPECT_FALSE(controller.IsEnergyEnough());
    // Added after the amount was set to 0, so the single notification counted below comes from
    // AddInfinityTime.
    controller.EnergyUpdateNotify.Add([this](float fraction, bool) { notified.push_back(fraction); }).Release();

    controller.AddInfinityTime();
    EXPECT_EQ(Resources().InfinityEnergyStartTimestamp(), Now());
    EXPECT_EQ(notified.size(), 1u);
    EXPECT_TRUE(controller.IsInfinityTimeOn());
    EXPECT_TRUE(controller.IsEnergyEnough());
    controller.SpendPlayCost();
    EXPECT_EQ(controller.CurrentAmount(), 0.0f);

    // The frame step stays quiet while the unlimited state holds.
    notified.clear();
    Frame(10s);
    EXPECT_TRUE(notified.empty());
}

TEST_F(EnergyControllerTest, UnlimitedStateEndsAfterItsDuration) {
    struct Case {
        std::chrono::minutes startedAgo;
        bool on;
    };
    for (const Case c : {Case{59min, true}, Case{61min, false}}) {
        Resources().SetInfinityEnergyStartTimestamp(Now() + Ticks(-c.startedAgo));
        Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(60s));
        // A new controller for each case reads the start time from the record, as after a restart:
        // 59 minutes ago is inside the hour, 61 minutes ago is past it.
        EnergyController fresh{EnergySettings{}, currencies, profile, clock};
        fresh.Initialize();
        EXPECT_EQ(fresh.IsInfinityTimeOn(), c.on) << c.startedAgo.count();
        int notifications = 0;
        fresh.EnergyUpdateNotify.Add([&notifications](float, bool) { ++notifications; }).Release();
        fresh.Update(0.0f);
        EXPECT_EQ(notifications, c.on ? 0 : 1) << c.startedAgo.count();
    }
    // On at the check and over a little later: the next frame clears the state and notifies.
    Resources().SetInfinityEnergyStartTimestamp(Now() + Ticks(-59min));
    controller.Initialize();
    int notifications = 0;
    controller.EnergyUpdateNotify.Add([&notifications](float, bool) { ++notifications; }).Release();
    Frame(30s);
    EXPECT_EQ(notifications, 0);
    // 59 min plus 30 s plus 31 s is one second over the hour. Energy is full, so no refill adds a
    // second notification to the one for the ended state.
    Frame(31s);
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(controller.IsInfinityTimeOn());
}

TEST_F(EnergyControllerTest, TimeForFullRestore) {
    Energy().Set(7.0f);
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(30s));
    ScopedLogCapture capture;
    controller.Initialize();
    EXPECT_TRUE(capture.Lines().empty()) << "a next refill within one period is the normal case";
    // Three steps are missing from 7 to 10: the first comes in 30 s and the other two take 90 s
    // each, 210 s in all.
    EXPECT_FLOAT_EQ(controller.CalculateTimeForFullRestore(), 30.0f + 90.0f * 2.0f);
    EXPECT_FALSE(controller.IsEnergyMaxed());
}

TEST_F(EnergyControllerTest, PlayCostAndDisposal) {
    controller.Initialize();
    EXPECT_TRUE(controller.IsEnergyEnough());
    controller.SpendPlayCost();
    EXPECT_EQ(controller.CurrentAmount(), 0.0f);
    EXPECT_FALSE(controller.IsEnergyEnough());

    controller.ListenToResume(resumed);
    controller.EnergyUpdateNotify.Add([this](float fraction, bool) { notified.push_back(fraction); }).Release();
    controller.Dispose();
    // A second Dispose must do no harm, since an owner may call it before the controller is
    // destroyed.
    controller.Dispose();
    Energy().Earn(5.0f);
    // An hour of missed refills would fill the energy if the resume handler were still attached;
    // the amount staying at 5 proves that it is not.
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(-1h));
    resumed.Invoke();
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(Energy().Amount(), 5.0f);
    EXPECT_TRUE(resumed.Empty());
}

TEST_F(EnergyControllerTest, ResumeCatchesUp) {
    controller.Initialize();
    controller.ListenToResume(resumed);
    Energy().Set(1.0f);
    // Written after Initialize, so the catch-up on resume has to read the record again. Three
    // minutes are exactly two periods, and 1 becomes 3.
    Resources().SetLastEnergyRefillTimestamp(Now());
    clock.Advance(3min);
    resumed.Invoke();
    EXPECT_EQ(controller.CurrentAmount(), 3.0f);
}

// A frame after a long stop (a suspended machine) regenerates every step that fell due, not one.
TEST_F(EnergyControllerTest, AFrameLongAfterTheLastOneCatchesUpEveryDueStep) {
    Energy().Set(2.0f);
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(30s));
    controller.Initialize();
    // The frame lands exactly on the due time, which already counts as due: one step, and the next
    // refill is 90 s away.
    Frame(30s);
    EXPECT_EQ(controller.CurrentAmount(), 3.0f);
    // Four periods and a bit later: four more steps.
    Frame(4 * 90s + 10s);
    EXPECT_EQ(controller.CurrentAmount(), 7.0f);
    EXPECT_EQ(controller.NextRefillTimestamp(), Now() + Ticks(90s));
    Frame(24h);
    EXPECT_EQ(controller.CurrentAmount(), 10.0f) << "at most the maximum";
}

TEST_F(EnergyControllerTest, TurningTheClockBackEndsUnlimitedEnergy) {
    Resources().SetLastEnergyRefillTimestamp(Now() + Ticks(60s));
    controller.Initialize();
    Energy().Set(0.0f);
    controller.AddInfinityTime();
    ASSERT_TRUE(controller.IsInfinityTimeOn());
    clock.Advance(-2h);
    EXPECT_FALSE(controller.IsInfinityTimeOn()) << "a clock behind the start is not inside the hour";
    ScopedLogCapture log;
    // The query above already answers false by comparing times; this frame also clears the start
    // time in the record.
    Frame(0s);
    EXPECT_TRUE(log.Contains("the clock is behind the start of the unlimited energy"));
    EXPECT_TRUE(Resources().InfinityEnergyStartTimestamp().IsMinValue()) << "ended in the record too";
    // The clock now stands 10 minutes after the original start, inside the hour again, so only the
    // cleared start time keeps the state off.
    clock.Advance(2h + 10min);
    Frame(0s);
    EXPECT_FALSE(controller.IsInfinityTimeOn()) << "it does not come back when the clock is set right";
    EXPECT_FALSE(controller.IsEnergyEnough());
}

TEST(EnergyControllerWithoutEnergy, StaysInertAndSafe) {
    ScopedLogCapture capture;
    ManualUtcClock clock;
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-energy-unused", "1"}};
    // The manager knows no currencies, so the lookup of Energy fails. Each call must then return
    // without effect, the amount reads as 0, and the failed lookup is logged.
    CurrencyManager currencies{{}};
    EnergyController controller{EnergySettings{}, currencies, profile, clock};
    controller.Initialize();
    controller.Update(0.0f);
    controller.SpendPlayCost();
    controller.AddInfinityTime();
    EXPECT_FALSE(controller.IsEnergyEnough());
    EXPECT_EQ(controller.CurrentAmount(), 0.0f);
    EXPECT_TRUE(capture.Contains("[CurrencyManager] Currency of type 'Energy' not found."));
}

} // namespace
} // namespace twinspot
