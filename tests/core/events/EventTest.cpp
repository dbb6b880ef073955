/*
 * Checks the order in which an Event calls its listeners, the ways to remove them, and what
 * happens when the list changes or a listener throws during a delivery. Listeners write to a log
 * or bump counters, and the tests compare these after Invoke. The last test covers Delegate, the
 * callable wrapper, by itself: copying, comparing and moving.
 */
#include "core/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twinspot {
namespace {

struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void OnFire(int value) { log->push_back(name + std::to_string(value)); }
};

TEST(Event, ListenersRunInOrderAndMemberBindingsAreRemovedByValue) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> event;
    // Release gives up the returned connection's hold on the registration. Without it the
    // temporary would end the listener as soon as this statement finished.
    event.Add(&a, &Recorder::OnFire).Release();
    event.Add(&b, &Recorder::OnFire).Release();
    event.Add(&a, &Recorder::OnFire).Release();
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    // An equal binding removes the most recent registration only.
    EXPECT_TRUE(event.Remove(&a, &Recorder::OnFire));
    log.clear();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_EQ(event.Count(), 2u);

    // Same type and same method as the registered ones, but another object, so it must not match.
    Recorder stranger{&log, "s"};
    EXPECT_FALSE(event.Remove(&stranger, &Recorder::OnFire));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, LambdasAreRemovedByTokenOrByTheirOwnCopy) {
    int calls = 0;
    Event<> event;
    // The callable is kept in a variable because a lambda can't be compared by its body; only
    // copies of this one Listener count as equal.
    Event<>::Listener listener = [&calls] { ++calls; };
    const EventToken token = event.Add([&calls] { calls += 10; }).Release();
    event.Add(listener).Release();
    // A different lambda with the same body is not equal.
    EXPECT_FALSE(event.Remove(Event<>::Listener([&calls] { ++calls; })));
    EXPECT_TRUE(event.Remove(listener));
    EXPECT_TRUE(event.Remove(token));
    // A token is spent once its listener is gone, and using it again reports false.
    EXPECT_FALSE(event.Remove(token));
    event.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(Event, ReentrantChangesDuringDelivery) {
    std::vector<std::string> log;
    Event<> event;
    EventToken second = 0;
    EventToken self = 0;
    // The lambda holds self and second by reference and reads them during Invoke, when both have
    // been assigned; captured by value they would still be 0.
    self = event.Add([&] {
                    log.push_back("first");
                    event.Remove(self); // removes itself
                    event.Remove(second); // and the next one, which must not run in this delivery
                    event.Add([&] { log.push_back("added"); }).Release();
                })
               .Release();
    second = event.Add([&] { log.push_back("second"); }).Release();
    event.Add([&] { log.push_back("third"); }).Release();

    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    event.Invoke();
    // The listener added in the first delivery joins at the end of the list and is first called in
    // the second.
    EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, ClearAndNestedDeliveryFromAListener) {
    int outer = 0;
    int inner = 0;
    Event<int> event;
    event.Add([&](int depth) {
             ++outer;
             // Only the outer delivery, with depth 0, starts another; the nested one arrives with
             // 1 and stops the recursion.
             if (depth == 0) {
                 event.Invoke(1);
             }
         })
        .Release();
    event.Add([&](int) {
             ++inner;
             event.Clear();
         })
        .Release();
    event.Invoke(0);
    // The nested delivery runs both; its Clear stops the outer delivery's second listener.
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, ThrowingListenerStopsDeliveryAndKeepsTheList) {
    int after = 0;
    Event<> event;
    event.Add([] { throw std::runtime_error("boom"); }).Release();
    event.Add([&] { ++after; }).Release();
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(event.Count(), 2u);
    // The list is usable again after the exception: additions are not stuck in the pending area.
    event.Add([&] { ++after; }).Release();
    EXPECT_EQ(event.Count(), 3u);
}

TEST(Delegate, LargeCallablesWorkAndCopiesStayEqual) {
    // An array of 32 ints is meant to be a bulky capture, and reading its last element shows that
    // the copy reached the end.
    std::array<int, 32> big{};
    big[31] = 7;
    Delegate<int()> d = [big] { return big[31]; };
    Delegate<int()> copy = d;
    EXPECT_EQ(copy(), 7);
    EXPECT_TRUE(copy == d);
    Delegate<int()> moved = std::move(copy);
    EXPECT_EQ(moved(), 7);
    EXPECT_FALSE(static_cast<bool>(copy));
}

} // namespace
} // namespace twinspot
