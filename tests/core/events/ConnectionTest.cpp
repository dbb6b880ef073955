#include "core/events/Connection.h"
#include "core/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace twinspot {
namespace {

// What a subscriber can reach through a sink: adding and removing, never delivering or clearing.
template <class Sink>
concept CanDeliver = requires(Sink sink) { sink.Invoke(1); };
template <class Sink>
concept CanClear = requires(Sink sink) { sink.Clear(); };
static_assert(!CanDeliver<Event<int>::Sink> && !CanClear<Event<int>::Sink>);
static_assert(CanDeliver<Event<int>&> && CanClear<Event<int>&>);

struct Counter {
    int calls = 0;
    void OnFire(int) { ++calls; }
};

TEST(Connection, DestroyingTheConnectionEndsItsListenerOnly) {
    Event<int> event;
    Counter kept, scoped;
    Connection keep = event.Add(&kept, &Counter::OnFire);
    {
        Connection connection = event.Add(&scoped, &Counter::OnFire);
        EXPECT_NE(connection.Token(), 0u);
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(scoped.calls, 1);
    EXPECT_EQ(kept.calls, 2);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Connection, OutlivingItsEventIsSafeAndEndsNothing) {
    Counter counter;
    auto event = std::make_unique<Event<int>>();
    Connection first = event->Add(&counter, &Counter::OnFire);
    Connection second = event->Add(&counter, &Counter::OnFire);
    ConnectionList list;
    list.Add(event->Add(&counter, &Counter::OnFire));
    event.reset();
    // Each of these would reach into the freed event if the connection kept a plain pointer to it.
    EXPECT_FALSE(first.Disconnect());
    list.Clear();
    // `second` is destroyed at the end of the scope, after its event.
    EXPECT_NE(second.Token(), 0u);
}

TEST(Connection, MovingHandsTheRegistrationOver) {
    Event<int> event;
    Counter a, b;
    Connection target = event.Add(&a, &Counter::OnFire);
    std::optional<Connection> source(event.Add(&b, &Counter::OnFire));
    const EventToken token = source->Token();

    Connection moved(std::move(*source));
    EXPECT_EQ(source->Token(), 0u);
    EXPECT_EQ(moved.Token(), token);
    source.reset(); // the emptied connection ends nothing
    event.Invoke(1);
    EXPECT_EQ(b.calls, 1);

    // Assigning over a connection ends the registration it held and takes the other one.
    target = std::move(moved);
    event.Invoke(2);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_TRUE(target.Disconnect());
    EXPECT_TRUE(event.Empty());
}

TEST(Connection, ReleaseKeepsTheListenerAndTokensStillWork) {
    Event<int> event;
    Counter counter;
    EventToken released = 0;
    {
        Connection connection = event.Add(&counter, &Counter::OnFire);
        released = connection.Release();
        EXPECT_EQ(connection.Token(), 0u);
        EXPECT_FALSE(connection.Disconnect());
    }
    event.Invoke(1);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(event.Remove(released));

    // A listener removed by its token, by value or by Clear leaves its connection with nothing to end,
    // and ending it then does not touch a later registration.
    Connection byToken = event.Add(&counter, &Counter::OnFire);
    EXPECT_TRUE(event.Remove(byToken.Token()));
    EXPECT_FALSE(byToken.Disconnect());
    Connection byValue = event.Add(&counter, &Counter::OnFire);
    EXPECT_TRUE(event.Remove(&counter, &Counter::OnFire));
    Connection cleared = event.Add([](int) {});
    event.Clear();
    Connection later = event.Add(&counter, &Counter::OnFire);
    EXPECT_FALSE(byValue.Disconnect());
    EXPECT_FALSE(cleared.Disconnect());
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(later.Disconnect());
    EXPECT_FALSE(later.Disconnect());
}

TEST(Connection, EndingConnectionsDuringDelivery) {
    std::vector<std::string> log;
    Event<> event;
    Connection self, second, added;
    self = event.Add([&] {
        log.push_back("first");
        // Added during the delivery and ended before it is over: never called.
        added = event.Add([&] { log.push_back("added"); });
        added.Disconnect();
        second.Disconnect(); // the next listener must not run in this delivery
        self.Disconnect(); // the running listener ends itself
    });
    second = event.Add([&] { log.push_back("second"); });
    Connection third = event.Add([&] { log.push_back("third"); });

    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Connection, DestroyingTheConnectionOfTheRunningListenerInsideItsCall) {
    int calls = 0;
    Event<> event;
    auto holder = std::make_unique<Connection>();
    *holder = event.Add([&] {
        ++calls;
        holder.reset();
    });
    Connection after = event.Add([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 3);
}

TEST(Connection, AMovedEventKeepsItsConnections) {
    Counter counter;
    Event<int> original;
    Connection connection = original.Add(&counter, &Counter::OnFire);
    Event<int> moved(std::move(original));
    moved.Invoke(1);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(connection.Disconnect());
    EXPECT_TRUE(moved.Empty());

    // An event assigned over lets go of its own connections: they end nothing afterwards.
    Event<int> target;
    Connection stale = target.Add(&counter, &Counter::OnFire);
    Connection carried = moved.Add(&counter, &Counter::OnFire);
    target = std::move(moved);
    EXPECT_EQ(target.Count(), 1u);
    EXPECT_FALSE(stale.Disconnect());
    EXPECT_TRUE(carried.Disconnect());
    EXPECT_TRUE(target.Empty());
}

TEST(ConnectionList, ClearAndDestructionEndEveryConnection) {
    Event<int> event;
    Counter counter;
    {
        ConnectionList list;
        list.Add(event.Add(&counter, &Counter::OnFire));
        list.Add(event.Add([&](int) { counter.calls += 10; }));
        event.Invoke(1);
        EXPECT_EQ(counter.calls, 11);
        list.Clear();
        EXPECT_TRUE(list.Empty());
        EXPECT_TRUE(event.Empty());
        list.Add(event.Add(&counter, &Counter::OnFire));
    }
    EXPECT_TRUE(event.Empty());
}

TEST(EventSink, SubscribesToTheOwnersEvent) {
    Event<int> event;
    Counter counter;
    const Event<int>::Sink sink = event;
    Connection connection = sink.Add(&counter, &Counter::OnFire);
    Connection lambda = sink.Add([&](int value) { counter.calls += value; });
    EXPECT_EQ(sink.Count(), 2u);
    event.Invoke(10);
    EXPECT_EQ(counter.calls, 11);
    EXPECT_TRUE(sink.Remove(&counter, &Counter::OnFire));
    EXPECT_TRUE(sink.Remove(lambda.Token()));
    EXPECT_TRUE(sink.Empty());
}

} // namespace
} // namespace twinspot
