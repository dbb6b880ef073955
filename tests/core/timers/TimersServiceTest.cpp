/*
 * Drives a TimersService through a ManualClock and a GameLoopService, one frame at a time, and
 * compares the ordered record of added, tick, done and removed events with an expected list. An
 * update first activates the pending timers, then visits the active ones for a tick or a done,
 * then removes and disposes the finished ones; the traces below fix that order. Make connects a
 * timer's listeners to the shared trace, and Frame clears the trace, moves the clock and runs the
 * loop, so each result covers one frame. Events raised between frames, such as those of
 * RemoveTimer, have to be read from the trace before the next Frame.
 */
#include "core/timers/TimersService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using Trace = std::vector<std::string>;

class TimersServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listeners look the name up when they fire, so a timer may be named after it was
        // added, as long as that happens before the update that activates it.
        timers->Run();
        timers->Added().Add([this](ITimer& t) { trace.push_back("added " + Name(t)); }).Release();
        timers->Removed().Add([this](ITimer& t) { trace.push_back("removed " + Name(t)); }).Release();
    }

    // A timer whose ticks and done are recorded under a name.
    std::shared_ptr<ITimer> Make(const std::string& name, float duration, bool realtime = false) {
        auto timer = timers->AddTimer(
            duration, realtime, [this](ITimer& t) { trace.push_back("tick " + Name(t)); },
            [this](ITimer& t) { trace.push_back("done " + Name(t)); });
        // The id is known only once AddTimer has returned. The name still arrives in time because
        // a new timer stays pending until the next update, and its listeners search the list by id
        // when they run.
        names.push_back({timer->Id(), name});
        return timer;
    }

    // An id without a registered name gives "?", so an event from an unnamed timer still shows up
    // in the trace and fails an exact comparison instead of going unnoticed.
    std::string Name(const ITimer& timer) const {
        for (const auto& [id, name] : names) {
            if (id == timer.Id()) {
                return name;
            }
        }
        return "?";
    }

    // Clearing comes first, so leftovers from setup or from a direct RemoveTimer call don't mix
    // with this frame. The default step of 0.25 is exact in binary, so three frames add up to
    // exactly 0.75 and the end times carry no rounding drift.
    Trace Frame(float delta = 0.25f, float realDelta = -1.0f) {
        trace.clear();
        clock.Advance(delta, realDelta);
        loop->RunFrame();
        return trace;
    }

    // The order of these members matters: they are initialized in the order of declaration, the
    // loop is built from the clock, and the timers are built from both.
    ManualClock clock;
    std::shared_ptr<GameLoopService> loop = std::make_shared<GameLoopService>(clock);
    std::shared_ptr<TimersService> timers = std::make_shared<TimersService>(clock, loop);
    std::vector<std::pair<std::int64_t, std::string>> names;
    Trace trace;
};

// With steps of 0.25, b (0.3) is still running at 0.25 and has ended by 0.5, while a (0.6) ticks
// at 0.25 and 0.5 and ends at 0.75. The frame in which a timer ends sends Done in place of a tick,
// and Removed follows after the whole pass.
TEST_F(TimersServiceTest, ActivatedAtTheNextUpdateInCreationOrderThenTickedUntilDone) {
    auto a = Make("a", 0.6f);
    Make("b", 0.3f);
    EXPECT_EQ(timers->PendingCount(), 2u);
    EXPECT_TRUE(trace.empty()) << "nothing happens before the next update";
    EXPECT_EQ(Frame(), (Trace{"added a", "added b", "tick a", "tick b"})); // t = 0.25
    EXPECT_EQ(timers->ActiveCount(), 2u);
    EXPECT_FLOAT_EQ(a->Progress(), 0.25f / 0.6f);
    EXPECT_EQ(Frame(), (Trace{"tick a", "done b", "removed b"})); // t = 0.5
    EXPECT_EQ(Frame(), (Trace{"done a", "removed a"})); // t = 0.75
    EXPECT_EQ(Frame(), Trace{});
    EXPECT_EQ(timers->ActiveCount(), 0u);
    EXPECT_TRUE(a->IsDisposed());
}

// The clock moves to 10 before the timer exists, so the end is 10 + 1 = 11. At 10.5 half the time
// is left; at exactly 11.0 the timer counts as ended, so reaching the end is enough and passing it
// isn't required.
TEST_F(TimersServiceTest, OneSecondTimerMadeAtTenSeconds) {
    clock.Advance(10.0f);
    auto timer = Make("t", 1.0f);
    EXPECT_DOUBLE_EQ(timer->End(), 11.0);
    EXPECT_EQ(Frame(0.5f), (Trace{"added t", "tick t"}));
    EXPECT_FLOAT_EQ(timer->Remaining(), 0.5f);
    EXPECT_FLOAT_EQ(timer->Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(timer->Progress(), 0.5f);
    EXPECT_EQ(Frame(0.5f), (Trace{"done t", "removed t"})) << "no tick at full progress";
}

// A timer without any time still waits for the next update and is announced by Added before its
// Done. Both Dones come before the first Removed, which shows that removal is a separate step
// after the pass and not part of each visit.
TEST_F(TimersServiceTest, ZeroDurationSendsOneDoneAndNoTick) {
    Make("zero", 0.0f);
    Make("negative", -1.0f);
    EXPECT_EQ(Frame(), (Trace{"added zero", "added negative", "done zero", "done negative", "removed zero",
                              "removed negative"}));
    EXPECT_EQ(Frame(), Trace{});
}

// The first frame moves scaled time by 0.5 and real time by 1.0, so of two timers with equal
// duration the real-time one ends at once, while the scaled one needs a second frame to reach 1.0.
TEST_F(TimersServiceTest, ScaledAndRealTimeTimersReadTheirOwnClocks) {
    Make("scaled", 1.0f);
    Make("real", 1.0f, true);
    EXPECT_EQ(Frame(0.5f, 1.0f), (Trace{"added scaled", "added real", "tick scaled", "done real", "removed real"}));
    EXPECT_EQ(Frame(0.5f, 1.0f), (Trace{"done scaled", "removed scaled"}));
}

// For an active timer, RemoveTimer calls Done before it returns and takes the timer out of the
// active count, but Removed and the disposal wait for the next update. A holder can therefore see
// a stopped timer that isn't disposed yet.
TEST_F(TimersServiceTest, RemoveTimerOnARunningTimerCallsDoneOnceThenRemovedAtTheNextRemovalStep) {
    auto a = Make("a", 5.0f);
    Frame();
    // Drops the "added a" and "tick a" of the frame before, so the next comparison sees only what
    // RemoveTimer itself causes.
    trace.clear();
    timers->RemoveTimer(*a);
    EXPECT_EQ(trace, Trace{"done a"});
    EXPECT_EQ(timers->ActiveCount(), 0u);
    EXPECT_FALSE(a->IsDisposed()) << "disposed by the next removal step";
    EXPECT_EQ(Frame(), Trace{"removed a"});
    EXPECT_TRUE(a->IsDisposed());
    timers->RemoveTimer(*a);
    EXPECT_EQ(Frame(), Trace{}) << "a timer that already left is not touched";
}

// A pending timer needs no removal step: Done, Removed and the disposal all happen inside
// RemoveTimer. Added isn't sent, so a Removed listener can hear of a timer that was never
// announced.
TEST_F(TimersServiceTest, RemoveTimerOnAPendingTimerFinishesItAtOnceAndItNeverTicks) {
    auto a = Make("a", 5.0f);
    timers->RemoveTimer(*a);
    EXPECT_EQ(trace, (Trace{"done a", "removed a"}));
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_EQ(timers->PendingCount(), 0u);
    EXPECT_EQ(Frame(), Trace{});
}

// Done on RemoveTimer depends on time being left. The same zero-length timer does get a Done when
// it is left to run out in an update, so the two ways of ending differ here.
TEST_F(TimersServiceTest, RemoveTimerOnAnEndedPendingTimerSkipsDone) {
    auto a = Make("a", 0.0f);
    timers->RemoveTimer(*a);
    EXPECT_EQ(trace, Trace{"removed a"}) << "no time left: no Done";
}

// The 0.1 timer runs out in the first 0.25 frame, and its listener calls RemoveTimer while the
// service is still handling that ending. Listeners of Removed must cope with hearing of the same
// timer twice, while Done runs once and the timer ends up disposed.
TEST_F(TimersServiceTest, DoneListenerRemovingItsOwnTimerDuringThePass) {
    // The way a wait future ends: it removes its timer from the timer's done listener.
    std::shared_ptr<ITimer> timer;
    timer = timers->AddTimer(0.1f, false, {}, [&](ITimer& t) {
        trace.push_back("done");
        timers->RemoveTimer(t);
    });
    names.push_back({timer->Id(), "w"});
    EXPECT_EQ(Frame(), (Trace{"added w", "done", "removed w", "removed w"}))
        << "queued by the listener and by the pass: the second dequeue repeats only the Removed call";
    EXPECT_TRUE(timer->IsDisposed());
    EXPECT_EQ(Frame(), Trace{});
}

// RemoveTimer calls Done, which calls RemoveTimer again for the same timer. The inner call must
// not send Done a second time, or the two would call each other without end. The first half covers
// an active timer, the second a pending one, with the counter going from 1 to 2.
TEST_F(TimersServiceTest, DoneListenerRemovingItsOwnTimerDuringRemoveTimerDoesNotRecurse) {
    std::shared_ptr<ITimer> timer;
    int dones = 0;
    timer = timers->AddTimer(5.0f, false, {}, [&](ITimer& t) {
        ++dones;
        timers->RemoveTimer(t);
    });
    Frame();
    timers->RemoveTimer(*timer);
    EXPECT_EQ(dones, 1);
    Frame();
    EXPECT_TRUE(timer->IsDisposed());

    auto pending = timers->AddTimer(5.0f, false, {}, [&](ITimer& t) {
        ++dones;
        timers->RemoveTimer(t);
    });
    timers->RemoveTimer(*pending);
    EXPECT_EQ(dones, 2);
    EXPECT_TRUE(pending->IsDisposed());
}

// Creation order puts a before b in the pass, so a's tick stops b before b's turn. The pass still
// visits b, and a tick listener can thus run after its timer's Done. Resetting b limits the
// removal to one call and drops the test's own reference, so the timer must be kept alive
// elsewhere until the frame is over.
TEST_F(TimersServiceTest, TimerStoppedByAnEarlierListenerIsStillVisitedInThatPass) {
    std::shared_ptr<ITimer> b;
    auto a = timers->AddTimer(5.0f, false, [&](ITimer&) {
        trace.push_back("tick a");
        if (b) {
            timers->RemoveTimer(*b);
            b.reset();
        }
    },
                              {});
    names.push_back({a->Id(), "a"});
    b = Make("b", 5.0f);
    EXPECT_EQ(Frame(), (Trace{"added a", "added b", "tick a", "done b", "tick b", "removed b"}));
    EXPECT_EQ(Frame(), Trace{"tick a"});
}

// The first frame activates "first", whose Added listener makes one timer and whose tick makes
// another. Neither joins the running update, so listeners can add timers without changing the
// lists being walked. The flag keeps later ticks from making more.
TEST_F(TimersServiceTest, TimersMadeByListenersWaitForTheNextUpdate) {
    bool madeFromTick = false;
    auto first = timers->AddTimer(5.0f, false, [&](ITimer&) {
        if (!std::exchange(madeFromTick, true)) {
            Make("fromTick", 5.0f);
        }
    },
                                  {});
    names.push_back({first->Id(), "first"});
    timers->Added().Add([&](ITimer& t) {
                       if (Name(t) == "first") {
                           Make("fromAdded", 5.0f);
                       }
                   })
        .Release();
    EXPECT_EQ(Frame(), (Trace{"added first"}));
    EXPECT_EQ(Frame(), (Trace{"added fromAdded", "added fromTick", "tick fromAdded", "tick fromTick"}))
        << "activated in the order they were made: the Added listener ran before the tick";
}

// The exception leaves the service's update and is logged by the game loop, so "after" loses its
// tick in that frame. The flag is cleared before the throw, and the next frame ticks both timers,
// which shows that the interrupted pass leaves the service usable.
TEST_F(TimersServiceTest, ThrowingListenerEndsTheUpdateAndTheRestRunsNextFrame) {
    ScopedLogCapture capture;
    bool fail = true;
    auto thrower = timers->AddTimer(5.0f, false, [&](ITimer&) {
        trace.push_back("tick thrower");
        if (std::exchange(fail, false)) {
            throw std::runtime_error("tick failed");
        }
    },
                                    {});
    names.push_back({thrower->Id(), "thrower"});
    Make("after", 5.0f);
    EXPECT_EQ(Frame(), (Trace{"added thrower", "added after", "tick thrower"}));
    EXPECT_TRUE(capture.Contains("[GameLoopService] tick failed"));
    EXPECT_EQ(Frame(), (Trace{"tick thrower", "tick after"}));
}

// Disposing the service is silent: active timers are disposed, pending ones are only let go, so a
// holder of a pending timer can't learn of it from IsDisposed. The service also leaves the loop's
// update listeners, and later frames no longer reach it.
TEST_F(TimersServiceTest, DisposeDisposesActiveTimersWithoutDoneAndDropsPendingOnes) {
    auto active = Make("active", 5.0f);
    Frame();
    auto pending = Make("pending", 5.0f);
    trace.clear();
    timers->Dispose();
    EXPECT_EQ(trace, Trace{}) << "no Done, no Removed";
    EXPECT_TRUE(active->IsDisposed());
    EXPECT_FALSE(pending->IsDisposed());
    EXPECT_EQ(loop->UpdateListenersCount(), 0u);
    EXPECT_EQ(Frame(), Trace{});
}

// Here the service is disposed by a listener that its own pass is calling. The pass has to notice
// this after the listener returns: b was already activated, yet gets no tick, and both timers are
// disposed without Removed.
TEST_F(TimersServiceTest, DisposedFromItsOwnPass) {
    auto a = timers->AddTimer(5.0f, false, [&](ITimer&) {
        trace.push_back("tick a");
        timers->Dispose();
    },
                              {});
    names.push_back({a->Id(), "a"});
    auto b = Make("b", 5.0f);
    EXPECT_EQ(Frame(), (Trace{"added a", "added b", "tick a"})) << "the pass stops at the disposal";
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_EQ(Frame(), Trace{});
}

TEST_F(TimersServiceTest, TryAddTimerRejectsIdsAlreadyActiveOrPending) {
    auto a = Make("a", 5.0f);
    EXPECT_FALSE(timers->TryAddTimer(a)) << "pending";
    Frame();
    EXPECT_FALSE(timers->TryAddTimer(a)) << "active";
    EXPECT_FALSE(timers->TryAddTimer(nullptr));
    auto foreign = std::make_shared<Timer>(clock, 1'000'000'000, 1.0f, false);
    names.push_back({foreign->Id(), "foreign"});
    EXPECT_TRUE(timers->TryAddTimer(foreign));
    EXPECT_EQ(Frame(), (Trace{"added foreign", "tick a"}));

    std::shared_ptr<ITimer> plain;
    timers->AddTimer(1.0f, true, plain);
    ASSERT_NE(plain, nullptr);
    names.push_back({plain->Id(), "plain"});
    EXPECT_FLOAT_EQ(plain->Duration(), 1.0f);
    EXPECT_EQ(timers->PendingCount(), 1u);
    EXPECT_EQ(Frame(0.5f, 1.0f), (Trace{"added plain", "tick a", "removed plain"}))
        << "a real-time timer without listeners";
}

// The ids of two services are drawn in turn and still rise, so the counter is shared and not kept
// per service. The second service has no loop, which is enough here because the id is given when
// the timer is added.
TEST_F(TimersServiceTest, IdsKeepIncreasingAcrossServices) {
    const auto first = Make("x", 1.0f)->Id();
    TimersService other(clock, nullptr);
    const auto second = other.AddTimer(1.0f, false, {}, {})->Id();
    const auto third = Make("y", 1.0f)->Id();
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

// Each round makes and finishes another timer while the test still holds the first one. Reusing
// that object would change the id and the disposed state under its holder. Comparing addresses is
// sound because the held timer stays alive throughout.
TEST_F(TimersServiceTest, TimersHeldElsewhereAreNeverRecycled) {
    auto held = Make("held", 0.1f);
    const auto id = held->Id();
    Frame();
    ASSERT_TRUE(held->IsDisposed());
    for (int i = 0; i < 5; ++i) {
        auto next = Make("n", 0.1f);
        EXPECT_NE(next.get(), held.get());
        // Gives up the test's reference before the frame in which the timer ends, so it isn't the
        // test that keeps this one from being reused.
        next.reset();
        Frame();
    }
    EXPECT_EQ(held->Id(), id);
    EXPECT_TRUE(held->IsDisposed());
}

// Makes 40 * 50 = 2000 timers of 0, 0.1 or 0.2 seconds. Every seventh is stopped while pending,
// and of those 8 per frame the ones with i = 0, 21 and 42 have no time left and get no Done. That
// makes 120 without a Done and 1880 with one.
TEST_F(TimersServiceTest, ManyTimersComeAndGoEachWithOneDone) {
    // Churn through the id index and the recycled entries: every timer with time left when it was
    // stopped, or that ran out, gets exactly one Done.
    std::vector<std::int64_t> doneOrder;
    std::vector<std::int64_t> madeOrder;
    std::size_t stoppedWithoutTime = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 50; ++i) {
            auto t = timers->AddTimer(0.1f * static_cast<float>(i % 3), false, {},
                                      [&](ITimer& done) { doneOrder.push_back(done.Id()); });
            madeOrder.push_back(t->Id());
            if (i % 7 == 0) {
                // Read before the removal, because the time left at that moment decides whether
                // RemoveTimer sends Done.
                stoppedWithoutTime += t->Remaining() > 0.0f ? 0u : 1u;
                timers->RemoveTimer(*t);
            }
        }
        Frame(0.1f);
    }
    // Five more frames add 0.5 seconds, more than the longest duration of 0.2, so the last timers
    // run out before the counts are checked.
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
    }
    // Sorting puts equal ids side by side, the only place where adjacent_find can see a repeated
    // Done.
    std::sort(doneOrder.begin(), doneOrder.end());
    EXPECT_EQ(std::adjacent_find(doneOrder.begin(), doneOrder.end()), doneOrder.end()) << "one Done each";
    EXPECT_EQ(doneOrder.size() + stoppedWithoutTime, madeOrder.size());
    EXPECT_GT(stoppedWithoutTime, 0u);
    EXPECT_EQ(timers->ActiveCount(), 0u);
    EXPECT_EQ(timers->PendingCount(), 0u);
}

} // namespace
} // namespace twinspot
