/*
 * Pins down the order in which a game loop calls its listeners, above all when the list changes
 * during a pass. The scaled pass behaves like a walk by index over a list that is erased from at
 * once: removing an entry at or before the current one slides later entries down, so an entry can
 * be passed over until the next frame. Test listeners carry a hook that runs inside Update, which
 * lets a test register, unregister, dispose or throw in mid-pass. Hand-written cases state their
 * expected trace, and a seeded random script compares the service with a plain reference list.
 */
#include "core/loop/GameLoopService.h"

#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using Trace = std::vector<std::string>;

// A scaled-time listener that records its calls and runs an optional hook inside Update.
class Scaled : public DisposableObject, public IUpdateListener {
public:
    Scaled(Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}
    void Update(float deltaTime) override {
        _trace.push_back(_name);
        lastDelta = deltaTime;
        if (hook) {
            hook();
        }
    }
    std::function<void()> hook;
    // Starts at -1, which no frame in these tests passes, so a listener that was not updated can
    // be told from one that was.
    float lastDelta = -1.0f;

private:
    Trace& _trace;
    std::string _name;
};

// Implements both interfaces, so a single Register call puts it on the scaled and the real-time
// list. The delta is written into the trace to show which clock each call used.
class Both final : public DisposableObject, public IUpdateListener, public IUpdateRealtimeListener {
public:
    explicit Both(Trace& trace) : _trace(trace) {}
    void Update(float deltaTime) override { _trace.push_back("scaled " + std::to_string(deltaTime)); }
    void UpdateRealtime(float deltaTime) override { _trace.push_back("real " + std::to_string(deltaTime)); }

private:
    Trace& _trace;
};

class GameLoopServiceTest : public ::testing::Test {
protected:
    // The loop shares ownership of what it registers, so a test may ignore the returned pointer
    // and the listener is still updated.
    std::shared_ptr<Scaled> Add(const std::string& name) {
        auto listener = std::make_shared<Scaled>(trace, name);
        loop.Register(listener);
        return listener;
    }
    // Clears the trace first, so the result holds the calls of this one frame.
    Trace Frame() {
        trace.clear();
        clock.Advance(0.25f);
        loop.RunFrame();
        return trace;
    }

    // Declared before the loop because the loop is constructed from it.
    ManualClock clock;
    GameLoopService loop{clock};
    Trace trace;
};

TEST_F(GameLoopServiceTest, ScaledPassFirstThenRealTimeWithTheirDeltas) {
    loop.Register(std::make_shared<Both>(trace));
    auto scaled = Add("plain");
    clock.Advance(0.5f, 1.0f);
    loop.RunFrame();
    EXPECT_EQ(trace, (Trace{"scaled " + std::to_string(0.5f), "plain", "real " + std::to_string(1.0f)}));
    EXPECT_FLOAT_EQ(scaled->lastDelta, 0.5f);
}

TEST_F(GameLoopServiceTest, DisposedListenerIsDroppedAtItsVisitWithoutACall) {
    auto a = Add("a");
    auto b = Add("b");
    auto c = Add("c");
    b->Dispose();
    EXPECT_EQ(Frame(), (Trace{"a", "c"}));
    // Disposing b did not shorten the list by itself; the visit during the frame did.
    EXPECT_EQ(loop.UpdateListenersCount(), 2u);

    // Disposed during the pass by an earlier listener: dropped when the walk reaches it.
    a->hook = [&] { c->Dispose(); };
    EXPECT_EQ(Frame(), (Trace{"a"}));
    EXPECT_EQ(loop.UpdateListenersCount(), 1u);
}

TEST_F(GameLoopServiceTest, ListenerRegisteredDuringThePassIsUpdatedInTheSamePass) {
    auto a = Add("a");
    Add("b");
    a->hook = [&] {
        a->hook = nullptr;
        Add("late");
    };
    // The new entry is appended and the walk goes on to the current end of the list, so "late" is
    // reached in the pass that added it.
    EXPECT_EQ(Frame(), (Trace{"a", "b", "late"}));
    EXPECT_EQ(Frame(), (Trace{"a", "b", "late"}));
}

TEST_F(GameLoopServiceTest, SelfUnregisterShiftsTheNextEntryPastThisPass) {
    Add("a");
    auto b = Add("b");
    Add("c");
    Add("d");
    b->hook = [&] { loop.Unregister(*b); };
    // b is at index 1. Removing it moves c to index 1 and d to index 2, and the walk then steps to
    // index 2, so c has to wait for the next frame.
    EXPECT_EQ(Frame(), (Trace{"a", "b", "d"}));
    EXPECT_EQ(Frame(), (Trace{"a", "c", "d"}));
}

TEST_F(GameLoopServiceTest, RemovalsDuringAPassShiftLikeAnImmediateErase) {
    // Each row: who the listener at "b" unregisters, and the pass that results.
    struct Row {
        std::vector<std::string> removed;
        Trace pass;
    };
    const std::vector<Row> rows = {
        {{"a"}, {"a", "b", "d", "e"}}, // an earlier one: c moves to b's place and is passed over
        {{"d"}, {"a", "b", "c", "e"}}, // a later one: simply not called
        {{"a", "b"}, {"a", "b", "e"}}, // two at or before b: c and d are passed over
        {{"b", "e"}, {"a", "b", "d"}}, // itself and a later one
        {{"c", "d", "e"}, {"a", "b"}},
    };
    for (const auto& row : rows) {
        GameLoopService local(clock);
        std::vector<std::shared_ptr<Scaled>> listeners;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            listeners.push_back(std::make_shared<Scaled>(trace, name));
            local.Register(listeners.back());
        }
        listeners[1]->hook = [&] {
            for (const auto& name : row.removed) {
                // Turns the letter into an index, so "d" gives 3.
                local.Unregister(*listeners[static_cast<std::size_t>(name[0] - 'a')]);
            }
        };
        trace.clear();
        local.RunFrame();
        EXPECT_EQ(trace, row.pass) << "removing " << ::testing::PrintToString(row.removed);
        EXPECT_EQ(local.UpdateListenersCount(), 5 - row.removed.size());
    }
}

TEST_F(GameLoopServiceTest, PassedOverEntryThatIsDisposedStaysUntilItsNextVisit) {
    auto a = Add("a");
    auto b = Add("b");
    Add("c");
    a->hook = [&] {
        loop.Unregister(*a);
        b->Dispose();
    };
    // Removing a moves b to index 0 and c to index 1, where the walk goes next. The disposed b is
    // therefore not visited and still counts until the following frame.
    EXPECT_EQ(Frame(), (Trace{"a", "c"}));
    EXPECT_EQ(loop.UpdateListenersCount(), 2u) << "b was passed over, not visited";
    EXPECT_EQ(Frame(), (Trace{"c"}));
    EXPECT_EQ(loop.UpdateListenersCount(), 1u);
}

TEST_F(GameLoopServiceTest, SelfUnregisterOfADuplicateRemovesTheFirstOccurrence) {
    auto a = Add("a");
    Add("b");
    loop.Register(a);
    Add("c");
    int calls = 0;
    a->hook = [&] {
        if (++calls == 2) {
            // The list is a, b, a, c and the walk is at index 2. Erasing index 0 moves c from 3 to
            // 2, and the walk steps to 3, past the end.
            loop.Unregister(*a); // from its second entry: the first one goes, c is passed over
        }
    };
    EXPECT_EQ(Frame(), (Trace{"a", "b", "a"}));
    EXPECT_EQ(Frame(), (Trace{"b", "a", "c"})) << "the entry that stayed is the later one";
}

TEST_F(GameLoopServiceTest, FrameStartedInsideAFrameIsRefused) {
    ScopedLogCapture capture;
    auto a = Add("a");
    a->hook = [&] { loop.RunFrame(); };
    EXPECT_EQ(Frame(), Trace{"a"});
    EXPECT_TRUE(capture.Contains("[GameLoopService] RunFrame called from inside a frame"));
}

TEST_F(GameLoopServiceTest, ManyRegistrationsComingAndGoingBetweenFramesKeepTheirOrder) {
    std::vector<std::shared_ptr<Scaled>> kept;
    for (int round = 0; round < 50; ++round) {
        auto temporary = Add("temporary");
        kept.push_back(Add(std::to_string(round)));
        // Removal between frames shifts entries too, but no walk is under way, so nothing is
        // passed over.
        loop.Unregister(*temporary);
    }
    Trace expected;
    for (int round = 0; round < 50; ++round) {
        expected.push_back(std::to_string(round));
    }
    EXPECT_EQ(loop.UpdateListenersCount(), 50u);
    EXPECT_EQ(Frame(), expected);
}

// The pass as a plain list walked by index and erased at once; the service must behave the same.
class ReferenceLoop {
public:
    void Register(int id) { list.push_back(id); }
    void Unregister(int id) {
        // Only the first match is erased, which is what decides the outcome when an id is listed
        // twice.
        if (const auto it = std::find(list.begin(), list.end(), id); it != list.end()) {
            list.erase(it);
        }
    }
    template <class Update>
    void Pass(const std::set<int>& disposed, Update update) {
        std::size_t index = 0;
        // The size is read again at each step because update may add or remove entries.
        while (index < list.size()) {
            if (disposed.count(list[index]) > 0) {
                // The index stays put here, since the erase has moved the next entry into this
                // place.
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
                continue;
            }
            update(list[index]);
            // Advances even if update erased this entry or an earlier one; that is what makes the
            // walk pass over a neighbour.
            ++index;
        }
    }
    std::vector<int> list;
};

// Runs the same scripted updates (each call registers, unregisters or disposes listeners, drawn from a
// seeded generator in call order) through the service and through the reference; returns both traces.
std::pair<std::vector<int>, std::vector<int>> RunScripted(unsigned seed) {
    constexpr int IDS = 12;
    std::vector<int> serviceTrace;
    std::vector<int> referenceTrace;
    for (int side = 0; side < 2; ++side) {
        // Both sides start from the same seed and draw in call order, so their scripts match for
        // as long as their calls do. One call out of order changes the later draws as well.
        std::mt19937 random(seed);
        std::vector<int>& out = side == 0 ? serviceTrace : referenceTrace;
        ManualClock clock;
        GameLoopService service(clock);
        ReferenceLoop reference;
        std::set<int> disposed;
        std::vector<std::shared_ptr<Scaled>> listeners;
        Trace unused;
        for (int id = 0; id < IDS; ++id) {
            listeners.push_back(std::make_shared<Scaled>(unused, std::to_string(id)));
        }
        auto act = [&](int caller) {
            out.push_back(caller);
            // Both numbers are drawn before any branch, so each call uses two draws whatever it
            // does. Rolls 0 to 2 unregister another id, 3 and 4 register one, 5 disposes one, 6
            // unregisters the caller, and 7 to 9 do nothing.
            const int roll = static_cast<int>(random() % 10);
            const int other = static_cast<int>(random() % IDS);
            if (roll < 3) {
                side == 0 ? service.Unregister(*listeners[static_cast<std::size_t>(other)]) : reference.Unregister(other);
            } else if (roll < 5) {
                side == 0 ? service.Register(listeners[static_cast<std::size_t>(other)]) : reference.Register(other);
            } else if (roll < 6) {
                // The reference knows only ids, so it reads disposal from this set, while the
                // service sees it on the listener itself.
                disposed.insert(other);
                listeners[static_cast<std::size_t>(other)]->Dispose();
            } else if (roll < 7) {
                side == 0 ? service.Unregister(*listeners[static_cast<std::size_t>(caller)]) : reference.Unregister(caller);
            }
        };
        for (int id = 0; id < IDS; ++id) {
            side == 0 ? service.Register(listeners[static_cast<std::size_t>(id)]) : reference.Register(id);
            listeners[static_cast<std::size_t>(id)]->hook = [&act, id] { act(id); };
        }
        for (int frame = 0; frame < 30; ++frame) {
            // Marks the start of a frame. Ids begin at 0, so -1 cannot be mistaken for a call, and
            // a call that slips into another frame shows up as a difference.
            out.push_back(-1);
            if (side == 0) {
                clock.Advance(0.1f);
                service.RunFrame();
            } else {
                reference.Pass(disposed, act);
            }
        }
        for (auto& listener : listeners) {
            // The hooks refer to act, which is destroyed before the listeners, so they are cleared
            // while it still exists.
            listener->hook = nullptr;
        }
    }
    return {serviceTrace, referenceTrace};
}

TEST(GameLoopServiceModel, ScriptedPassesMatchAnIndexWalkWithImmediateErase) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const auto [service, reference] = RunScripted(seed);
        ASSERT_EQ(service, reference) << "seed " << seed;
    }
}

TEST_F(GameLoopServiceTest, SelfUnregisterReleasingTheLastReferenceIsSafe) {
    std::weak_ptr<Scaled> weak;
    {
        auto only = Add("only");
        weak = only;
        // The hook takes a raw pointer because a shared one stored in the listener itself would
        // keep it alive for good, and the weak pointer could not expire.
        only->hook = [this, raw = only.get()] {
            loop.Unregister(*raw);
            raw->lastDelta = 1.0f; // still alive until the pass ends
        };
    }
    Add("after");
    // "after" slides into the freed first place and is passed over in this pass.
    EXPECT_EQ(Frame(), (Trace{"only"}));
    EXPECT_TRUE(weak.expired()) << "released once the pass ended";
    EXPECT_EQ(Frame(), (Trace{"after"}));
}

TEST_F(GameLoopServiceTest, ThrowingListenerIsLoggedAndThePassGoesOn) {
    ScopedLogCapture capture;
    auto a = Add("a");
    Add("b");
    a->hook = [] { throw std::runtime_error("update failed"); };
    EXPECT_EQ(Frame(), (Trace{"a", "b"}));
    EXPECT_EQ(Frame(), (Trace{"a", "b"})) << "called again next frame";
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains("[GameLoopService] update failed"));

    // An int is not derived from std::exception, yet it is also caught and logged, bringing the
    // error count to 3.
    a->hook = [] { throw 3; };
    EXPECT_EQ(Frame(), (Trace{"a", "b"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

TEST_F(GameLoopServiceTest, DuplicatesRunTwiceAndUnregisterRemovesOneOccurrence) {
    auto a = Add("a");
    Add("b");
    loop.Register(a);
    EXPECT_EQ(Frame(), (Trace{"a", "b", "a"}));
    loop.Unregister(*a);
    EXPECT_EQ(Frame(), (Trace{"b", "a"}));
    Scaled stranger(trace, "stranger");
    // Unregistering a listener that was never added leaves the list as it was.
    loop.Unregister(stranger);
    EXPECT_EQ(Frame(), (Trace{"b", "a"}));
}

TEST_F(GameLoopServiceTest, UnregisterRemovesFromBothLists) {
    auto both = std::make_shared<Both>(trace);
    loop.Register(both);
    loop.Unregister(*both);
    EXPECT_EQ(Frame(), Trace{});
}

TEST_F(GameLoopServiceTest, DisposeEmptiesOnlyTheScaledListAndTellsListenersOnce) {
    loop.Register(std::make_shared<Both>(trace));
    int disposed = 0;
    loop.OnDisposed().Add([&](IDisposableObject&) { ++disposed; }).Release();
    loop.Dispose();
    loop.Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(loop.UpdateListenersCount(), 0u);
    // The real-time entry outlives the disposal, although the same object was dropped from the
    // scaled list.
    EXPECT_EQ(loop.UpdateRealtimeListenersCount(), 1u);
}

TEST_F(GameLoopServiceTest, DisposedFromInsideAPassStopsTheScaledPass) {
    auto a = Add("a");
    Add("b");
    a->hook = [&] { loop.Dispose(); };
    // b is still waiting when a disposes the loop, so it gets no call in this pass or the next.
    EXPECT_EQ(Frame(), (Trace{"a"}));
    EXPECT_TRUE(loop.IsDisposed());
    EXPECT_EQ(Frame(), Trace{});
}

} // namespace
} // namespace twinspot
