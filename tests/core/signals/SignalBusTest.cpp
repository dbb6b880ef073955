/*
 * Checks which handlers a fired signal reaches, in what order, and what ends a subscription. A
 * signal type has to be declared on the bus or on its parent before it can be used. Subscribe
 * returns a Connection that ends the subscription when it is destroyed; tests that end it by owner
 * or by token call Release first and keep the bare token. A scene bus built on an application bus
 * passes the parent's signals through and keeps its own apart.
 */
#include "core/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace twinspot {
namespace {

struct ScoreChanged {
    int score;
};
struct NeverDeclared {};
struct SceneOnly {};

struct ScoreListener {
    std::vector<int> seen;
    void OnScore(const ScoreChanged& s) { seen.push_back(s.score); }
};

TEST(SignalBus, DeliversInOrderAndUnsubscribesByOwnerOrToken) {
    SignalBus bus;
    bus.Declare<ScoreChanged>();
    ScoreListener listener;
    std::vector<int> lambdaSeen;
    // Without Release the temporary Connection would end the subscription at the end of this
    // statement.
    const EventToken owned = bus.Subscribe(&listener, &ScoreListener::OnScore).Release();
    const EventToken token =
        bus.Subscribe<ScoreChanged>([&](const ScoreChanged& s) { lambdaSeen.push_back(s.score); }).Release();
    EXPECT_NE(owned, token);
    // One signal goes out before each removal and one after the last: 3 reaches both handlers, 4
    // only the lambda, 5 nobody.
    bus.Fire(ScoreChanged{3});
    EXPECT_TRUE(bus.Unsubscribe(&listener, &ScoreListener::OnScore));
    bus.Fire(ScoreChanged{4});
    EXPECT_TRUE(bus.Unsubscribe<ScoreChanged>(token));
    bus.Fire(ScoreChanged{5});
    EXPECT_EQ(listener.seen, (std::vector<int>{3}));
    EXPECT_EQ(lambdaSeen, (std::vector<int>{3, 4}));
}

TEST(SignalBus, ASubscriptionEndsWithItsConnection) {
    SignalBus bus;
    bus.Declare<ScoreChanged>();
    ScoreListener kept, scoped;
    Connection keep = bus.Subscribe(&kept, &ScoreListener::OnScore);
    {
        Connection connection = bus.Subscribe(&scoped, &ScoreListener::OnScore);
        bus.Fire(ScoreChanged{1});
    }
    bus.Fire(ScoreChanged{2});
    EXPECT_EQ(scoped.seen, (std::vector<int>{1}));
    EXPECT_EQ(kept.seen, (std::vector<int>{1, 2}));
    // Unsubscribing by token leaves the connection nothing to end.
    EXPECT_TRUE(bus.Unsubscribe<ScoreChanged>(keep.Token()));
    // False because the subscription was already removed through its token, so there was nothing
    // left to end.
    EXPECT_FALSE(keep.Disconnect());
    EXPECT_EQ(bus.SubscriberCount<ScoreChanged>(), 0u);
}

TEST(SignalBus, HandlerMayUnsubscribeItselfAndOthersDuringFire) {
    SignalBus bus;
    bus.Declare<ScoreChanged>();
    std::vector<int> calls;
    // Declared ahead of the handlers, which capture them by reference; all three are filled in
    // before the first Fire.
    Connection first, second;
    EventToken third = 0;
    first = bus.Subscribe<ScoreChanged>([&](const ScoreChanged&) {
        calls.push_back(1);
        first.Disconnect();
        second.Disconnect();
        bus.Unsubscribe<ScoreChanged>(third);
    });
    second = bus.Subscribe<ScoreChanged>([&](const ScoreChanged&) { calls.push_back(2); });
    third = bus.Subscribe<ScoreChanged>([&](const ScoreChanged&) { calls.push_back(3); }).Release();
    bus.Fire(ScoreChanged{1});
    bus.Fire(ScoreChanged{2});
    // A single 1 shows two things: handlers removed during a Fire are skipped in that same Fire,
    // and the second Fire finds none left.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(bus.SubscriberCount<ScoreChanged>(), 0u);
}

TEST(SignalBus, UndeclaredSignalLogsAnErrorAndDeliversNothing) {
    ScopedLogCapture capture;
    SignalBus bus;
    int calls = 0;
    Connection connection = bus.Subscribe<NeverDeclared>([&](const NeverDeclared&) { ++calls; });
    // Token 0 marks a connection without a subscription.
    EXPECT_EQ(connection.Token(), 0u);
    bus.Fire(NeverDeclared{});
    EXPECT_FALSE(connection.Disconnect());
    EXPECT_EQ(calls, 0);
    // Two errors in all for one Subscribe, one Fire and one Disconnect on the undeclared type.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains("undeclared signal"));
}

TEST(SignalBus, SceneBusUsesSignalsDeclaredByItsParent) {
    SignalBus app;
    app.Declare<ScoreChanged>();
    SignalBus scene(&app);
    int calls = 0;
    Connection connection = scene.Subscribe<ScoreChanged>([&](const ScoreChanged&) { ++calls; });
    app.Fire(ScoreChanged{1});
    scene.Fire(ScoreChanged{2});
    // One call per bus: the handler subscribed through the scene hears a signal fired on either of
    // them.
    EXPECT_EQ(calls, 2);
}

TEST(SignalBus, ConnectionsThroughASceneBusOutliveEitherBus) {
    auto app = std::make_unique<SignalBus>();
    app->Declare<ScoreChanged>();
    auto scene = std::make_unique<SignalBus>(app.get());
    scene->Declare<SceneOnly>();
    int calls = 0;
    // ScoreChanged is declared on the parent, so this subscription lives there and survives the
    // scene; the next one belongs to the scene itself.
    Connection onApp = scene->Subscribe<ScoreChanged>([&](const ScoreChanged&) { ++calls; });
    Connection onScene = scene->Subscribe<SceneOnly>([&](const SceneOnly&) { ++calls; });

    // The scene ends first: its own signals go with it, the application's subscription stays.
    scene.reset();
    EXPECT_FALSE(onScene.Disconnect());
    app->Fire(ScoreChanged{1});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onApp.Disconnect());
    EXPECT_EQ(app->SubscriberCount<ScoreChanged>(), 0u);

    // A connection held past the application's bus ends nothing when it goes.
    Connection late = app->Subscribe<ScoreChanged>([&](const ScoreChanged&) { ++calls; });
    app.reset();
    // Has to return false without reaching into the destroyed bus, and the same holds when the
    // connection is destroyed at the end of the test.
    EXPECT_FALSE(late.Disconnect());
}

} // namespace
} // namespace twinspot
