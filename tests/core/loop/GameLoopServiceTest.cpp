#include "core/loop/GameLoopService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
    float lastDelta = -1.0f;

private:
    Trace& _trace;
    std::string _name;
};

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
    std::shared_ptr<Scaled> Add(const std::string& name) {
        auto listener = std::make_shared<Scaled>(trace, name);
        loop.Register(listener);
        return listener;
    }
    Trace Frame() {
        trace.clear();
        clock.Advance(0.25f);
        loop.RunFrame();
        return trace;
    }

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
    EXPECT_EQ(Frame(), (Trace{"a", "b", "late"}));
    EXPECT_EQ(Frame(), (Trace{"a", "b", "late"}));
}

TEST_F(GameLoopServiceTest, SelfUnregisterShiftsTheNextEntryPastThisPass) {
    Add("a");
    auto b = Add("b");
    Add("c");
    Add("d");
    b->hook = [&] { loop.Unregister(*b); };
    EXPECT_EQ(Frame(), (Trace{"a", "b", "d"}));
    EXPECT_EQ(Frame(), (Trace{"a", "c", "d"}));
}

TEST_F(GameLoopServiceTest, SelfUnregisterReleasingTheLastReferenceIsSafe) {
    std::weak_ptr<Scaled> weak;
    {
        auto only = Add("only");
        weak = only;
        only->hook = [this, raw = only.get()] {
            loop.Unregister(*raw);
            raw->lastDelta = 1.0f; // still alive until the pass ends
        };
    }
    Add("after");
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
    loop.OnDisposed().Add([&](IDisposableObject&) { ++disposed; });
    loop.Dispose();
    loop.Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(loop.UpdateListenersCount(), 0u);
    EXPECT_EQ(loop.UpdateRealtimeListenersCount(), 1u);
}

TEST_F(GameLoopServiceTest, DisposedFromInsideAPassStopsTheScaledPass) {
    auto a = Add("a");
    Add("b");
    a->hook = [&] { loop.Dispose(); };
    EXPECT_EQ(Frame(), (Trace{"a"}));
    EXPECT_TRUE(loop.IsDisposed());
    EXPECT_EQ(Frame(), Trace{});
}

} // namespace
} // namespace twinspot
