/*
 * Feeds misses at chosen moments to MissClickManager and checks which windows it asks for, and
 * when it shows an indicator, vibrates or blocks play. Time comes from the fixture's clock and
 * loop, which also drive the penalty timers, so a test sets the gaps between misses exactly.
 * Window requests arrive over the signal bus and are kept as short texts in `asked`, in order.
 * Finds go through the match record, so the manager learns of them by signal as in a match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/di/Container.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/timers/TimersService.h"
#include "gameplay/bots/DifferencesData.h"
#include "gameplay/match/MatchFixture.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/screens/IMissIndicators.h"
#include "gameplay/states/screens/IOpenWindows.h"
#include "gameplay/states/screens/IVibration.h"

namespace twinspot {
namespace {

// Set by a test to pretend that some window is in front, which keeps Check silent.
struct Windows final : IOpenWindows {
    bool open = false;
    bool AnyWindowOpen() const override { return open; }
};
struct Indicators final : IMissIndicators {
    std::vector<Vector2> shown;
    void ShowIndicator(Vector2 p) override { shown.push_back(p); }
};
struct Vibration final : IVibration {
    int peeks = 0;
    void VibratePeek() override { ++peeks; }
};

// What the miss-click windows were asked to show: "penalty N" (warnings left) or "no tries".
class MissClicks : public MatchFixture {
protected:
    void SetUp() override {
        Build(1, 1, 3);
        Container& c = *containerHolder;
        // The clock is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the container must not delete it.
        c.BindInstance<IClock>(std::shared_ptr<IClock>(&clock, [](IClock*) {}));
        // Built on the same clock and loop as the match, so RealtimeFrame moves the timers too.
        timers = std::make_shared<TimersService>(clock, loop);
        timers->Run();
        c.BindInstance<TimersService, ITimersService>(timers);
        c.BindInstance<Windows, IOpenWindows>(windows);
        c.BindInstance<Indicators, IMissIndicators>(indicators);
        c.BindInstance<Vibration, IVibration>(vibration);
        missClicks = std::make_shared<MissClickManager>();
        // The bindings above have to be in place before injection, and injection before
        // Initialize.
        c.Inject(*missClicks);
        missClicks->Initialize();
        bus->Subscribe<OpenMissClickWindowSignal>([this](const OpenMissClickWindowSignal& s) {
               asked.push_back("penalty " + std::to_string(s.warningLeft));
               lastTimer = s.timer;
           })
            .Release();
        bus->Subscribe<OpenNoTriesWindowSignal>([this](const OpenNoTriesWindowSignal&) { asked.push_back("no tries"); }).Release();
    }

    // Real time moves on to `at` seconds, then a miss.
    void MissAt(float at) {
        // `at` is an absolute time, so calls within a test must go forward. The frame runs before
        // the miss, which lets a timer that is due end first.
        RealtimeFrame(at - static_cast<float>(clock.RealTime()));
        missClicks->Catch({10.0f, 20.0f});
    }

    std::shared_ptr<TimersService> timers;
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Indicators> indicators = std::make_shared<Indicators>();
    std::shared_ptr<Vibration> vibration = std::make_shared<Vibration>();
    std::shared_ptr<MissClickManager> missClicks;
    std::vector<std::string> asked;
    std::shared_ptr<ITimer> lastTimer;
};

TEST_F(MissClicks, RowsOfMissesArePunished) {
    struct Case {
        const char* what;
        std::vector<float> misses;
        std::vector<std::string> asked;
        // Cases that leave this out play with blocking on.
        bool blocking = true;
    };
    // Times are seconds from the start of the case. Gaps of 2 seconds keep a row going, while gaps
    // of 6 start a new one. Bursts 6 seconds apart, as from 4 to 10, add up to a block on the
    // third; the 22 seconds from 13 to 35 are enough to forget, so that burst begins again with
    // two warnings left.
    const Case cases[] = {
        {"three misses close together are tolerated", {1, 2, 3}, {}},
        {"the fourth of a row opens the penalty", {1, 3, 5, 7}, {"penalty 2"}},
        {"misses 6 seconds apart start a new row each time", {1, 7, 13, 19, 25}, {}},
        {"a second burst leaves one warning", {1, 2, 3, 4, 10, 11, 12, 13}, {"penalty 2", "penalty 1"}},
        {"a third burst blocks play", {1, 2, 3, 4, 10, 11, 12, 13, 19, 20, 21, 22}, {"penalty 2", "penalty 1", "no tries"}},
        {"20 quiet seconds forget the penalties", {1, 2, 3, 4, 10, 11, 12, 13, 35, 36, 37, 38}, {"penalty 2", "penalty 1", "penalty 2"}},
        {"without blocking every burst costs a penalty and none blocks",
         {1, 2, 3, 4, 10, 11, 12, 13, 19, 20, 21, 22, 28, 29, 30, 31},
         {"penalty 2", "penalty 2", "penalty 2", "penalty 2"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dispose alone keeps the penalty level, so Reset has to follow, or a case would begin
        // with the warnings of the one before.
        missClicks->Dispose();
        missClicks->Reset();
        missClicks->SetBlocking(c.blocking);
        missClicks->Initialize();
        asked.clear();
        // A hundred seconds of quiet keep rows and penalties of the previous case out of this one.
        const float start = static_cast<float>(clock.RealTime()) + 100.0f;
        for (float at : c.misses) {
            MissAt(start + at);
        }
        EXPECT_EQ(asked, c.asked);
        // Looks only at the cases without blocking, where play must stay open after any number of
        // bursts.
        EXPECT_FALSE(!c.blocking && missClicks->GamePlayBlocked());
    }
}

TEST_F(MissClicks, CountedMissesShowAnIndicatorAndEveryMissVibrates) {
    for (float at : {1.0f, 2.0f, 3.0f, 4.0f}) {
        MissAt(at);
    }
    EXPECT_EQ(indicators->shown.size(), 3u) << "the punished miss is not counted";
    // The fourth miss opens the penalty: it vibrates like the others but adds no indicator.
    EXPECT_EQ(vibration->peeks, 4);
    ASSERT_NE(lastTimer, nullptr);
    EXPECT_FLOAT_EQ(lastTimer->Duration(), 6.0f);
}

TEST_F(MissClicks, APlayersFindEndsTheRow) {
    MissAt(1);
    MissAt(2);
    // Without this find, the misses at 3 and 4 would be the third and fourth of the row and open a
    // penalty.
    PlayerFinds(0, 0);
    MissAt(3);
    MissAt(4);
    EXPECT_TRUE(asked.empty());
    BotFinds(bot(0), 0, 1); // a bot's find does not
    // The row continues past the bot's find: 3, 4, 5 and 6 make four misses, and the last one
    // opens the penalty.
    MissAt(5);
    MissAt(6);
    EXPECT_EQ(asked, (std::vector<std::string>{"penalty 2"}));
}

TEST_F(MissClicks, TheCheckAsksAgainWhileNothingElseIsOpen) {
    for (float at : {1.0f, 2.0f, 3.0f, 4.0f}) {
        MissAt(at);
    }
    // Drops the request made by the fourth miss, so what follows comes from Check alone.
    asked.clear();
    windows->open = true;
    missClicks->Check();
    EXPECT_TRUE(asked.empty()) << "another window stands in front";
    windows->open = false;
    missClicks->Check();
    EXPECT_EQ(asked, (std::vector<std::string>{"penalty 2"})) << "the same warnings the window showed at first";
    // Seven seconds outlast the penalty of six; the short frame after it gives the loop one more
    // pass before Check.
    RealtimeFrame(7.0f);
    RealtimeFrame(0.1f);
    asked.clear();
    missClicks->Check();
    EXPECT_TRUE(asked.empty()) << "the penalty is over";
}

TEST_F(MissClicks, ABlockAsksForTheNoTriesWindowEveryFrameUntilThePictureEnds) {
    // Three bursts of four: the first two cost a penalty each, and the miss at 22 blocks play.
    for (float at : {1.0f, 2.0f, 3.0f, 4.0f, 10.0f, 11.0f, 12.0f, 13.0f, 19.0f, 20.0f, 21.0f, 22.0f}) {
        MissAt(at);
    }
    ASSERT_TRUE(missClicks->GamePlayBlocked());
    asked.clear();
    // Two calls give two requests: Check does not remember having asked.
    missClicks->Check();
    missClicks->Check();
    EXPECT_EQ(asked, (std::vector<std::string>{"no tries", "no tries"}));
    missClicks->Dispose();
    EXPECT_FALSE(missClicks->GamePlayBlocked());
    EXPECT_EQ(missClicks->PenaltyTimer(), nullptr);
    // Two penalties were given before the block, so the level stands at 2 until Reset clears it.
    EXPECT_EQ(missClicks->CurrentLevel(), 2) << "the penalty level survives the end of a picture";
    missClicks->Reset();
    EXPECT_EQ(missClicks->CurrentLevel(), 0);
}

} // namespace
} // namespace twinspot
