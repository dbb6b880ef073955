/*
 * Checks how a single currency changes its balance. A requested amount passes through the
 * decorators in order, and the result is compared with the current balance; only a real change is
 * kept, written to the linked player record and announced by events. EventLog collects those
 * events in the order raised, and it is attached after the starting balance is set so that the
 * setup does not show up in it.
 */
#include "economy/currencies/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/log/Log.h"
#include "economy/currencies/ClampCurrencyDecorator.h"
#include "economy/currencies/IntegerCurrencyDecorator.h"
#include "userdata/data/PlayerResourcesData.h"

namespace twinspot {
namespace {

// Records every event of a currency as (event, value).
struct EventLog {
    // The handlers capture this, so a log must stay where it was built, and the currency must
    // raise no event once the log is gone.
    explicit EventLog(Currency& currency) {
        currency.Spent.Add([this](float v) { entries.push_back({'S', v}); }).Release();
        currency.Earned.Add([this](float v) { entries.push_back({'E', v}); }).Release();
        currency.Updated.Add([this](float v) { entries.push_back({'U', v}); }).Release();
    }
    struct Entry {
        char event;
        float value;
        // Lets a test compare the whole list at once, including the order of events.
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries;
};

// The id is fixed to "Soft", the key under which the tests below read and write the record.
Currency MakeCurrency(std::vector<std::shared_ptr<CurrencyDecorator>> decorators, float defaultAmount = 0.0f) {
    return Currency("Soft", defaultAmount, std::move(decorators));
}

TEST(Currency, ClampDecoratorBoundsEarnAndSpendAndReportsWhatReallyChanged) {
    Currency coins = MakeCurrency({std::make_shared<ClampCurrencyDecorator>()});
    coins.Load();
    coins.Set(20.0f);
    EventLog log(coins);

    coins.Earn(150.0f);
    EXPECT_EQ(coins.Amount(), 100.0f);
    coins.Spend(500.0f);
    EXPECT_EQ(coins.Amount(), 0.0f);
    // Earning 150 on 20 asks for 170 and is cut to 100, so Earned reports 80. Updated carries the
    // old amount minus the new: 20 - 100 = -80 for the gain, and 100 - 0 = 100 for the spending.
    const std::vector<EventLog::Entry> expected{{'E', 80.0f}, {'U', -80.0f}, {'S', 100.0f}, {'U', 100.0f}};
    EXPECT_EQ(log.entries, expected);
}

TEST(Currency, ClampLimitsThatAreOffStandForTheFiniteExtremes) {
    // The arguments are upper limit on, upper limit, lower limit on, lower limit. With both off,
    // infinity still becomes the largest finite float, so no infinite amount comes out.
    ClampCurrencyDecorator open(false, 0.0f, false, 0.0f);
    float out = 0.0f;
    EXPECT_TRUE(open.TrySet(std::numeric_limits<float>::infinity(), out));
    EXPECT_EQ(out, std::numeric_limits<float>::max());
    EXPECT_TRUE(open.TrySet(-std::numeric_limits<float>::infinity(), out));
    EXPECT_EQ(out, std::numeric_limits<float>::lowest());
    // With only the floor on, 1e30 passes unchanged and 4 is lifted to 5.
    ClampCurrencyDecorator floorOnly(false, 0.0f, true, 5.0f);
    EXPECT_TRUE(floorOnly.TrySet(1e30f, out));
    EXPECT_EQ(out, 1e30f);
    EXPECT_TRUE(floorOnly.TrySet(4.0f, out));
    EXPECT_EQ(out, 5.0f);
}

TEST(Currency, IntegerDecoratorRoundModes) {
    struct Case {
        RoundMode mode;
        float input;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Round takes halves to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Cut drops the
    // fraction towards zero, and input beyond the 32-bit range, such as 3e9, gives the lowest
    // 32-bit integer. ToLower and ToUpper go down and up, also below zero. As -0.0 equals 0.0, the
    // -0.4 case does not check the sign.
    const Case cases[] = {
        {RoundMode::Round, 2.5f, 2.0f},
        {RoundMode::Round, 3.5f, 4.0f},
        {RoundMode::Round, -2.5f, -2.0f},
        {RoundMode::Round, 2.6f, 3.0f},
        {RoundMode::Round, -0.4f, -0.0f},
        {RoundMode::Cut, 2.7f, 2.0f},
        {RoundMode::Cut, -2.7f, -2.0f},
        {RoundMode::Cut, inf, -2147483648.0f},
        {RoundMode::Cut, 3e9f, -2147483648.0f},
        {RoundMode::ToLower, -2.2f, -3.0f},
        {RoundMode::ToLower, 2.9f, 2.0f},
        {RoundMode::ToUpper, 2.1f, 3.0f},
        {RoundMode::ToUpper, -2.9f, -2.0f},
    };
    for (const auto& c : cases) {
        IntegerCurrencyDecorator decorator(c.mode);
        float out = 0.0f;
        EXPECT_TRUE(decorator.TrySet(c.input, out));
        EXPECT_EQ(out, c.expected) << "mode " << static_cast<int>(c.mode) << " input " << c.input;
    }
    // Through a currency: the decorated amount is what is stored.
    Currency boosters = MakeCurrency({std::make_shared<IntegerCurrencyDecorator>()});
    boosters.Set(3.5f);
    EXPECT_EQ(boosters.Amount(), 4.0f);
}

// A decorator that refuses every change.
class Refuse final : public CurrencyDecorator {
public:
    // The output is left unwritten, so after a refusal the currency has no new value to use.
    bool TrySet(float, float&) override { return false; }
};

TEST(Currency, DecoratorsChainInOrderAndARefusalChangesNothing) {
    // Clamp to [0, 10.5], then round to even: 11 -> 10.5 -> 10 (the other order would give 10.5).
    Currency chained = MakeCurrency({std::make_shared<ClampCurrencyDecorator>(true, 10.5f, true, 0.0f),
                                     std::make_shared<IntegerCurrencyDecorator>(RoundMode::Round)});
    chained.Set(11.0f);
    EXPECT_EQ(chained.Amount(), 10.0f);

    Currency locked = MakeCurrency({std::make_shared<Refuse>()});
    EventLog log(locked);
    // The refusal keeps the balance at 0 and raises no event, not even Updated.
    locked.Set(5.0f);
    EXPECT_EQ(locked.Amount(), 0.0f);
    EXPECT_TRUE(log.entries.empty());
}

TEST(Currency, NearlyEqualAmountRaisesAndWritesNothing) {
    // Declared before the currency, which is given a pointer to it.
    PlayerResourcesData resources;
    Currency coins = MakeCurrency({});
    coins.Initialize(&resources);
    coins.Load();
    coins.Set(10.0f);
    ASSERT_EQ(resources.List().size(), 1u);
    EventLog log(coins);
    resources.SaveResourceValue("Soft", 99.0f); // shows whether the currency writes again

    coins.Set(10.0f);
    // This literal is the next float above 10, so it really differs from the balance and tests the
    // tolerance.
    coins.Set(10.000001f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(resources.LoadResourceValue("Soft", 0.0f), 99.0f);
    // A change of 0.01 is beyond the tolerance: it raises two events and replaces the planted 99.
    coins.Set(10.01f);
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(resources.LoadResourceValue("Soft", 0.0f), 10.01f);
}

TEST(Currency, BadAmountsAreRefusedWithAWarning) {
    Currency coins = MakeCurrency({}, 7.0f);
    // No record is linked here, so Load takes the default of 7.
    coins.Load();
    EventLog log(coins);
    ScopedLogCapture capture;
    coins.Earn(-5.0f);
    coins.Spend(-5.0f);
    // NaN compares false with everything, so a check for negative amounts alone would let it
    // through.
    coins.Earn(std::numeric_limits<float>::quiet_NaN());
    coins.Spend(std::numeric_limits<float>::infinity());
    EXPECT_EQ(coins.Amount(), 7.0f);
    EXPECT_TRUE(log.entries.empty());
    ASSERT_EQ(capture.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(capture.Lines()[0].text, "[Currency] Currency 'Soft' log warning: Trying to earn negative amount");
    EXPECT_EQ(capture.Lines()[1].text, "[Currency] Currency 'Soft' log warning: Trying to spend negative amount");
}

TEST(Currency, IsEnoughAndOverspending) {
    Currency coins = MakeCurrency({});
    coins.Set(10.0f);
    // The exact balance is enough; the comparison includes equality.
    EXPECT_TRUE(coins.IsEnough(10.0f));
    EXPECT_FALSE(coins.IsEnough(10.5f));
    // Spending is not refused by the currency itself: without a clamp the balance goes negative.
    coins.Spend(15.0f);
    EXPECT_EQ(coins.Amount(), -5.0f);
    // The text has no padding zeros: "-5", not "-5.000000".
    EXPECT_EQ(coins.ToString(), "-5");
    coins.Set(2.25f);
    EXPECT_EQ(coins.ToString(), "2.25");
}

TEST(Currency, LoadTakesTheStoredBalanceOrTheDefaultAndWritesTheDefaultBack) {
    PlayerResourcesData resources;
    resources.SaveResourceValue("Soft", 42.0f);
    Currency stored = MakeCurrency({}, 5.0f);
    stored.Initialize(&resources);
    stored.Load();
    // The stored 42 wins over the default of 5.
    EXPECT_EQ(stored.Amount(), 42.0f);

    PlayerResourcesData empty;
    Currency fresh = MakeCurrency({}, 5.0f);
    fresh.Initialize(&empty);
    fresh.Load();
    EXPECT_EQ(fresh.Amount(), 5.0f);
    // The record had no entry, so the default was written back as a new one.
    ASSERT_EQ(empty.List().size(), 1u);
    EXPECT_EQ(empty.List()[0].Value, 5.0f);

    // With the player store off the record is neither read nor written.
    Currency offline("Soft", 3.0f, {}, false);
    offline.Initialize(&resources);
    offline.Load();
    EXPECT_EQ(offline.Amount(), 3.0f);
    EXPECT_EQ(resources.LoadResourceValue("Soft", 0.0f), 42.0f);
}

} // namespace
} // namespace twinspot
