/*
 * Checks the registry that finds currencies by id: which definitions it accepts, how it answers
 * unknown ids and a second registry, and how it links balances to the player record. The live
 * registry is also reachable through a static Instance, so a manager must be gone before the next
 * test builds one, or the new one would count as a second. Local variables take care of that.
 */
#include "economy/currencies/CurrencyManager.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/GameCurrencies.h"
#include "userdata/data/PlayerData.h"

namespace twinspot {
namespace {

TEST(CurrencyManager, RegistersInOrderAndSkipsEmptyAndRepeatedIds) {
    // The capture comes first because the messages are logged while the manager is being
    // constructed.
    ScopedLogCapture capture;
    // Four go in and two stay. The default-built currency has no id, and the second "Soft" differs
    // by its default of 9, so the 0 read below shows that the first one wins.
    CurrencyManager manager({std::make_shared<Currency>("Soft", 0.0f, std::vector<std::shared_ptr<CurrencyDecorator>>{}),
                             std::make_shared<Currency>(),
                             std::make_shared<Currency>("Soft", 9.0f, std::vector<std::shared_ptr<CurrencyDecorator>>{}),
                             std::make_shared<Currency>("Aim", 0.0f, std::vector<std::shared_ptr<CurrencyDecorator>>{})});
    EXPECT_EQ(CurrencyManager::Instance(), &manager);
    ASSERT_EQ(manager.GetAvailableCurrencies().size(), 2u);
    EXPECT_EQ(manager.GetAvailableCurrencies()[0]->Type(), "Soft");
    EXPECT_EQ(manager.GetAvailableCurrencies()[0]->DefaultAmount(), 0.0f);
    EXPECT_EQ(manager.GetAvailableCurrencies()[1]->Type(), "Aim");
    EXPECT_TRUE(capture.Contains(
        "[CurrencyManager] Currency type is defined as Empty It's not allowed. Are you forget change it?"));
    EXPECT_TRUE(capture.Contains("[CurrencyManager] Multiply instances of 'Soft'. Just pass this one"));
}

TEST(CurrencyManager, UnknownIdsAndSecondRegistriesAreLoggedNotFatal) {
    ScopedLogCapture capture;
    CurrencyManager first(CreateGameCurrencies());
    EXPECT_EQ(first.GetCurrency("Gems"), nullptr);
    EXPECT_FALSE(first.SetAmount("Gems", 5.0f));
    EXPECT_TRUE(capture.Contains("[CurrencyManager] Currency of type 'Gems' not found."));
    // One error from GetCurrency and one from SetAmount.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);

    // Built while the first is alive, so it stays empty and Instance still points to the first.
    CurrencyManager second(CreateGameCurrencies());
    EXPECT_TRUE(capture.Contains("[CurrencyManager] Instance already exist! This one will be destroyed"));
    EXPECT_FALSE(second.IsInstance());
    EXPECT_TRUE(second.GetAvailableCurrencies().empty());
    EXPECT_EQ(CurrencyManager::Instance(), &first);
}

TEST(CurrencyManager, EmptyDefinitionListIsAnError) {
    ScopedLogCapture capture;
    CurrencyManager manager({});
    EXPECT_TRUE(capture.Contains("[CurrencyManager] No one currency is defined"));
}

TEST(CurrencyManager, GameCurrenciesAreWholeAndNeverNegative) {
    CurrencyManager manager(CreateGameCurrencies());
    for (const char* id : {CurrencyConstants::SOFT, CurrencyConstants::ENERGY, CurrencyConstants::AIM,
                           CurrencyConstants::COMPASS, CurrencyConstants::ZOOM, CurrencyConstants::RATING,
                           CurrencyConstants::WATCH}) {
        Currency* currency = manager.GetCurrency(id);
        ASSERT_NE(currency, nullptr) << id;
        // 2.5 is rounded to the even 2, and spending 10 of those 2 stops at 0.
        currency->Set(2.5f);
        EXPECT_EQ(currency->Amount(), 2.0f) << id;
        currency->Spend(10.0f);
        EXPECT_EQ(currency->Amount(), 0.0f) << id;
    }
    // Matches the ids listed above, so a currency added to the game without being checked here
    // fails the test.
    EXPECT_EQ(manager.GetAvailableCurrencies().size(), 7u);
}

// The record's initialisation links the registry: balances come from the record, defaults that differ
// from the in-memory amount are written back (one dirty mark each).
TEST(CurrencyManager, RecordInitialisationLoadsBalancesThroughTheRegistry) {
    CurrencyManager manager(CreateGameCurrencies());
    int dirty = 0;

    // Declared after the manager and the counter because its wiring points to both.
    PlayerData data;
    // Filled in before Connect, so this entry adds no dirty mark.
    data.PlayerResources.MutableList().push_back({"Soft", 250.0f});
    data.Connect(RecordWiring{[&dirty] { ++dirty; }, nullptr, &manager});
    data.Initialize();

    EXPECT_EQ(manager.GetCurrency("Soft")->Amount(), 250.0f);
    EXPECT_EQ(manager.GetCurrency("Energy")->Amount(), 10.0f);
    // Soft changed from 0 to 250 and Energy from 0 to its default 10: two writes.
    EXPECT_EQ(dirty, 2);
    // The other five currencies get no entry, as their defaults equal the amount in memory.
    ASSERT_EQ(data.PlayerResources.List().size(), 2u);
    EXPECT_EQ(data.PlayerResources.List()[1].Type, "Energy");

    // Spending goes straight through to the record: 250 - 50 = 200, with a third dirty mark.
    manager.GetCurrency("Soft")->Spend(50.0f);
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Soft", 0.0f), 200.0f);
    EXPECT_EQ(dirty, 3);
}

} // namespace
} // namespace twinspot
