/*
 * Checks animations that write changing numbers into a text object as frames pass. RecordingText
 * keeps every line it is given, while the loop fixture steps the frames and owns the timers behind
 * the ticks. A future is taken from the pool, given its target and range by Initialize, and
 * started by Run, which writes the first value. The futures do not keep their target alive, so
 * resetting the test's pointer plays the part of a text destroyed in mid-animation.
 */
#include "../flow/LoopFixture.h"
#include "core/log/Log.h"
#include "core/text/AnimateCounterTextFuture.h"
#include "core/text/AnimateTimerTextFuture.h"
#include "core/text/TextFutureTarget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace twinspot {
namespace {

class RecordingText final : public ITextTarget {
public:
    // Copies the characters into a string, because the view is only good for the length of the
    // call.
    void SetText(std::string_view text) override { lines.emplace_back(text); }
    // At least one line must have been written, since back() on an empty vector is undefined.
    const std::string& Last() const { return lines.back(); }
    std::vector<std::string> lines;
};

TEST(TextFutureTarget, WritesNumbersWithPrefixAndLeadingZeros) {
    struct Case {
        long long value;
        const char* prefix;
        // Pads the number alone and not the prefix: 5 with two digits after "00:" gives "00:05",
        // while 123 is longer and stays whole.
        int minDigits;
        const char* expected;
    };
    auto text = std::make_shared<RecordingText>();
    TextFutureTarget target;
    target.Set(text);
    // The smallest long long is written as a subtraction because 9223372036854775808 by itself
    // does not fit the type.
    for (const Case c : {Case{0, "00:", 2, "00:00"}, Case{5, "00:", 2, "00:05"}, Case{12, "00:", 2, "00:12"},
                         Case{123, "00:", 2, "00:123"}, Case{-7, "", 1, "-7"}, Case{42, "", 1, "42"},
                         Case{-9223372036854775807LL - 1, "", 1, "-9223372036854775808"}}) {
        target.WriteNumber(c.value, c.prefix, c.minDigits);
        EXPECT_EQ(text->Last(), c.expected);
    }
    text.reset();
    EXPECT_THROW(target.WriteNumber(1), std::logic_error);
    target.WriteNumberIfAlive(1); // nothing to write to, and no failure
}

class TextFutures : public testing::LoopFixture {
protected:
    std::shared_ptr<RecordingText> text = std::make_shared<RecordingText>();
};

TEST_F(TextFutures, CounterRollsFromStartToEnd) {
    auto counter = FuturePool::Take<AnimateCounterTextFuture>();
    counter->Initialize(text, 0, 100, 1.0f);
    EXPECT_TRUE(text->lines.empty()) << "nothing is shown before Run";
    counter->Run();
    EXPECT_EQ(text->Last(), "0");
    Frame(0.25f); // activation tick at 0.25 s
    EXPECT_EQ(text->Last(), "25");
    Frame(0.25f);
    EXPECT_EQ(text->Last(), "50");
    Frame(0.5f);
    EXPECT_EQ(text->Last(), "100");
    EXPECT_TRUE(counter->IsDone());
    // Finishing must also give up the timer that drove the ticks.
    EXPECT_EQ(timers->ActiveCount(), 0u);
}

TEST_F(TextFutures, CounterTruncatesTowardsZero) {
    auto counter = FuturePool::Take<AnimateCounterTextFuture>();
    counter->Initialize(text, 0, -10, 1.0f).Run();
    Frame(0.37f);
    // At 0.37 s the value is -3.7 and shows as -3, where rounding down would give -4. At 0.47 s,
    // -4.7 shows as -4.
    EXPECT_EQ(text->Last(), "-3");
    Frame(0.1f);
    EXPECT_EQ(text->Last(), "-4");
    counter->Cancel();
}

TEST_F(TextFutures, CancelledCounterJumpsToItsEndAndSilencesItsTimer) {
    auto counter = FuturePool::Take<AnimateCounterTextFuture>();
    counter->Initialize(text, 10, 20, 1.0f).Run();
    Frame(0.5f);
    EXPECT_EQ(text->Last(), "15");
    counter->Cancel();
    EXPECT_EQ(text->Last(), "20");
    // Counted after the cancellation has written its final value. The frames below add 0.75 s,
    // past the planned end, so a surviving timer would add lines.
    const auto shown = text->lines.size();
    Frame(0.25f);
    Frame(0.5f);
    EXPECT_EQ(text->lines.size(), shown) << "the disposed timer no longer ticks the text";
}

TEST_F(TextFutures, CounterOfZeroTimeEndsAtTheNextUpdate) {
    auto counter = FuturePool::Take<AnimateCounterTextFuture>();
    counter->Initialize(text, 3, 7, 0.0f).Run();
    Frame();
    EXPECT_TRUE(counter->IsDone());
    // Exactly two lines: the start from Run and the end from the next update, with no tick in
    // between and no repeated end value.
    EXPECT_EQ(text->lines, (std::vector<std::string>{"3", "7"}));
}

TEST_F(TextFutures, DestroyedTargetFailsTheTicksAndTheFutureStillEnds) {
    ScopedLogCapture log;
    auto counter = FuturePool::Take<AnimateCounterTextFuture>();
    counter->Initialize(text, 0, 10, 0.5f).Run();
    text.reset();
    Frame(0.25f);
    // The failed write is logged and does not come out of Frame as an exception.
    EXPECT_TRUE(log.Contains("text target was destroyed"));
    // Bounded, so a future that never ends fails the check below instead of hanging the test.
    for (int i = 0; i < 4 && !counter->IsDone(); ++i) {
        Frame(0.25f);
    }
    EXPECT_TRUE(counter->IsDone());
}

TEST_F(TextFutures, TimerTextCountsDownOnItsOwnTimer) {
    auto countdown = FuturePool::Take<AnimateTimerTextFuture>();
    countdown->Initialize(text, 5, 0).Run();
    // Run and the end write a bare number, ticks write "00:" with two digits and drop the
    // fraction: 4.5 s left shows 00:04, 1.5 s shows 00:01 and 0.1 s shows 00:00.
    EXPECT_EQ(text->Last(), "5");
    Frame(0.5f);
    EXPECT_EQ(text->Last(), "00:04");
    Frame(3.0f);
    EXPECT_EQ(text->Last(), "00:01");
    Frame(1.4f);
    EXPECT_EQ(text->Last(), "00:00");
    Frame(0.5f);
    EXPECT_EQ(text->Last(), "0");
    EXPECT_TRUE(countdown->IsDone());
}

TEST_F(TextFutures, TimerTextFollowsATimerSomeoneElseOwns) {
    int ownerTicks = 0;
    // Made as a realtime timer, so the frames below move it with a scaled step of zero.
    auto cooldown = timers->AddTimer(5.0f, true, [&](ITimer&) { ++ownerTicks; }, {});
    auto countdown = FuturePool::Take<AnimateTimerTextFuture>();
    countdown->Initialize(text, cooldown).Run();
    std::size_t ticksListenedAtEnd = 0;
    // Added after Run, so it is called after the countdown's own listener on the same event and
    // counts the tick listeners that remain. The 1 expected below is the owner's.
    cooldown->TimerDone().Add([&](ITimer& t) { ticksListenedAtEnd = t.TimerTick().Count(); }).Release();
    EXPECT_EQ(text->Last(), "5");
    Frame(0.0f, 2.0f); // real time only
    EXPECT_EQ(text->Last(), "00:03");
    EXPECT_EQ(ownerTicks, 1) << "the owner's listeners keep working";
    EXPECT_EQ(timers->ActiveCount(), 1u) << "no timer of its own";
    Frame(0.0f, 3.0f);
    EXPECT_EQ(text->Last(), "0");
    EXPECT_TRUE(countdown->IsDone());
    EXPECT_EQ(ticksListenedAtEnd, 1u) << "it stopped listening to the owner's timer when it ended";
}

TEST_F(TextFutures, FollowedTimerLengthIsRoundedHalfToEven) {
    struct Case {
        float duration;
        const char* shown;
    };
    // Ties go to the even neighbour, so 2.5 shows 2 and 3.5 shows 4; 4.4 simply goes to the
    // nearest whole number.
    for (const Case c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{4.4f, "4"}}) {
        auto followed = timers->AddTimer(c.duration, false, {}, {});
        auto countdown = FuturePool::Take<AnimateTimerTextFuture>();
        countdown->Initialize(text, followed).Run();
        EXPECT_EQ(text->Last(), c.shown) << c.duration;
        countdown->Cancel();
    }
}

TEST_F(TextFutures, CancelledTimerTextDisposesTheFollowedTimer) {
    auto followed = timers->AddTimer(5.0f, false, {}, {});
    auto countdown = FuturePool::Take<AnimateTimerTextFuture>();
    countdown->Initialize(text, followed).Run();
    Frame(1.0f);
    countdown->Cancel();
    EXPECT_EQ(text->Last(), "0");
    // Cancelling reaches further than finishing does: the followed timer is disposed too, although
    // the countdown did not create it.
    EXPECT_TRUE(followed->IsDisposed());
}

TEST_F(TextFutures, TimerTextOfAnEndedTimerCompletesAtOnce) {
    auto followed = timers->AddTimer(0.1f, false, {}, {});
    Frame(0.2f);
    Frame();
    // Makes sure the timer is over before it is followed. It will not tick or finish again, so Run
    // has to complete the countdown itself.
    ASSERT_TRUE(followed->IsDisposed());
    auto countdown = FuturePool::Take<AnimateTimerTextFuture>();
    countdown->Initialize(text, followed).Run();
    EXPECT_TRUE(countdown->IsDone());
    EXPECT_EQ(text->Last(), "0");
}

} // namespace
} // namespace twinspot
