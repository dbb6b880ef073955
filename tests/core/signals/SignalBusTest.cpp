#include "core/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <vector>

namespace twinspot {
namespace {

struct ScoreChanged {
    int score;
};
struct NeverDeclared {};

struct ScoreListener {
    std::vector<int> seen;
    void OnScore(const ScoreChanged& s) { seen.push_back(s.score); }
};

TEST(SignalBus, DeliversInOrderAndUnsubscribesByOwnerOrToken) {
    SignalBus bus;
    bus.Declare<ScoreChanged>();
    ScoreListener listener;
    std::vector<int> lambdaSeen;
    bus.Subscribe(&listener, &ScoreListener::OnScore);
    const EventToken token = bus.Subscribe<ScoreChanged>([&](const ScoreChanged& s) { lambdaSeen.push_back(s.score); });
    bus.Fire(ScoreChanged{3});
    EXPECT_TRUE(bus.Unsubscribe(&listener, &ScoreListener::OnScore));
    bus.Fire(ScoreChanged{4});
    EXPECT_TRUE(bus.Unsubscribe<ScoreChanged>(token));
    bus.Fire(ScoreChanged{5});
    EXPECT_EQ(listener.seen, (std::vector<int>{3}));
    EXPECT_EQ(lambdaSeen, (std::vector<int>{3, 4}));
}

TEST(SignalBus, HandlerMayUnsubscribeItselfAndOthersDuringFire) {
    SignalBus bus;
    bus.Declare<ScoreChanged>();
    std::vector<int> calls;
    EventToken second = 0;
    EventToken first = 0;
    first = bus.Subscribe<ScoreChanged>([&](const ScoreChanged&) {
        calls.push_back(1);
        bus.Unsubscribe<ScoreChanged>(first);
        bus.Unsubscribe<ScoreChanged>(second);
    });
    second = bus.Subscribe<ScoreChanged>([&](const ScoreChanged&) { calls.push_back(2); });
    bus.Fire(ScoreChanged{1});
    bus.Fire(ScoreChanged{2});
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(bus.SubscriberCount<ScoreChanged>(), 0u);
}

TEST(SignalBus, UndeclaredSignalLogsAnErrorAndDeliversNothing) {
    ScopedLogCapture capture;
    SignalBus bus;
    int calls = 0;
    EXPECT_EQ(bus.Subscribe<NeverDeclared>([&](const NeverDeclared&) { ++calls; }), 0u);
    bus.Fire(NeverDeclared{});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains("undeclared signal"));
}

TEST(SignalBus, SceneBusUsesSignalsDeclaredByItsParent) {
    SignalBus app;
    app.Declare<ScoreChanged>();
    SignalBus scene(&app);
    int calls = 0;
    scene.Subscribe<ScoreChanged>([&](const ScoreChanged&) { ++calls; });
    app.Fire(ScoreChanged{1});
    scene.Fire(ScoreChanged{2});
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace twinspot
