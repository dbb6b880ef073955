// Real-money purchases through the desktop store: what each outcome grants, what is reported, and what a
// game stopped between the store's charge and the grant finds at its next start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../userdata/ProfileFixture.h"
#include "core/timers/TimersService.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/purchases/IPurchaseAnalytics.h"
#include "economy/purchases/PurchaseManager.h"
#include "platform/store/TestStore.h"

namespace twinspot {
namespace {

struct Inapp {
    std::string currency;
    double price;
    std::int64_t hundredths;
    std::string itemType;
    std::string productId;
};

struct Earn {
    std::int64_t amount;
    std::string source;
    std::string offerId;
};

class RecordingAnalytics final : public IPurchaseAnalytics {
public:
    void ReportInapp(const std::string& currency, double price, std::int64_t hundredths, const std::string& itemType,
                     const std::string& productId) override {
        inapps.push_back({currency, price, hundredths, itemType, productId});
    }
    void ReportEarn(std::int64_t amount, const std::string& source, const std::string& offerId) override {
        earns.push_back({amount, source, offerId});
    }

    std::vector<Inapp> inapps;
    std::vector<Earn> earns;
};

SimpleBankOffer Coins(const std::string& id, std::int32_t amount, float price) {
    SimpleBankOffer offer;
    offer.id = id;
    offer.amount = amount;
    offer.price = price;
    return offer;
}

ComplexBankOffer Pack() {
    ComplexBankOffer offer;
    offer.id = "pack_basic";
    offer.type = 2;
    offer.coins = 500;
    offer.aim = 2;
    offer.zoom = 0;
    offer.energy = 10;
    offer.price = 4.99f;
    return offer;
}

// One start of the game after another on one data folder: the record, the store and the purchases are
// read from the folder each time, as after a restart.
class PurchaseManagerTest : public testing::ProfileFixture {
protected:
    PurchaseManagerTest() {
        container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
        timers->Run();
    }
    ~PurchaseManagerTest() override { Stop(); }

    // before runs once the store exists and before the manager listens to it.
    void Start(bool saveFails = false, const std::function<void()>& before = {}) {
        Stop();
        profile = std::make_unique<PlayerProfile>(PlayerProfileSettings{
            folder.Path(), VERSION, [saveFails](const std::filesystem::path& file, std::string_view bytes) {
                return saveFails ? FileResult::Failure("disk full") : AtomicFile::Write(file, bytes);
            }});
        container.Inject(*profile);
        profile->Initialize(container, *bus);
        profile->Load();
        store = std::make_unique<TestStore>(folder.Path(), timers.get());
        if (before) {
            before();
        }
        manager = std::make_unique<PurchaseManager>(PurchaseManager::Dependencies{
            *store, *currencies, *profile, &analytics, timers.get(), folder.Path(), 5.0f});
        manager->Initialize();
        updates = manager->Updated().Add([this](const PurchaseManager::Update& u) { statuses.push_back(u.status); });
        manager->InitializeStore(simple, {Pack()});
    }

    void Stop() {
        updates.Disconnect();
        manager.reset();
        store.reset();
        profile.reset();
    }

    float Held(const char* type) const { return currencies->GetCurrency(type)->Amount(); }
    std::vector<std::string> Granted() const { return profile->Data().PlayerResources.GrantedPurchases(); }
    std::size_t Unfinished() const { return store->UnfinishedPurchases().size(); }
    nlohmann::json SavedRecord() const {
        std::string text;
        std::string error;
        EXPECT_TRUE(AtomicFile::ReadAll(folder.Path() / "save.data", text, error)) << error;
        return nlohmann::json::parse(text);
    }

    std::vector<SimpleBankOffer> simple{Coins("coins_small", 500, 0.99f), Coins("coins_medium", 1200, 4.99f)};
    std::shared_ptr<CurrencyManager> currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
    std::shared_ptr<TimersService> timers = std::make_shared<TimersService>(clock, loop);
    RecordingAnalytics analytics;
    std::unique_ptr<PlayerProfile> profile;
    std::unique_ptr<TestStore> store;
    std::unique_ptr<PurchaseManager> manager;
    std::vector<PurchaseManager::Status> statuses;
    Connection updates;
};

TEST_F(PurchaseManagerTest, EachOutcomeOfTheStoreGrantsOnceOrNothing) {
    using Outcome = TestStore::Outcome;
    using Status = PurchaseManager::Status;
    struct Case {
        const char* what;
        Outcome outcome;
        bool confirm;
        Status last;
        float coins;
    };
    const Case cases[] = {
        {"the player buys", Outcome::Success, true, Status::Granted, 500.0f},
        {"the player cancels in the store", Outcome::Success, false, Status::Cancelled, 0.0f},
        {"the store's cancel outcome", Outcome::Cancel, true, Status::Cancelled, 0.0f},
        {"the payment is declined", Outcome::Failure, true, Status::Failed, 0.0f},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Start();
        const float before = Held("Soft");
        statuses.clear();
        store->SetOutcome(c.outcome);
        ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0])) << c.what;
        ASSERT_TRUE(store->CurrentRequest()) << c.what << ": the store's window asks";
        EXPECT_EQ(manager->WaitingCount(), 1u) << c.what;
        c.confirm ? store->Confirm() : store->Cancel();
        EXPECT_EQ(statuses, (std::vector<Status>{Status::Waiting, c.last})) << c.what;
        EXPECT_EQ(Held("Soft") - before, c.coins) << c.what;
        EXPECT_EQ(Granted().size(), c.coins > 0.0f ? 1u : 0u) << c.what;
        EXPECT_EQ(store->Charges().size(), c.coins > 0.0f ? 1u : 0u) << c.what << ": a charge only for a grant";
        EXPECT_EQ(Unfinished(), 0u) << c.what;
        EXPECT_EQ(manager->WaitingCount(), 0u) << c.what;
        // What a restart finds: the same coins, nothing granted again.
        Start();
        EXPECT_EQ(Held("Soft") - before, c.coins) << c.what << " after a restart";
        EXPECT_TRUE(manager->Journal().Records().empty()) << c.what << ": the finished purchase is forgotten";
    }
}

TEST_F(PurchaseManagerTest, AGrantIsReportedWithTheStorePriceAndTheSourceOfItsCoins) {
    Start();
    const float energy = Held("Energy");
    ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[1]));
    store->Confirm();
    ASSERT_TRUE(manager->PurchaseComplexOffer(Pack()));
    store->Confirm();
    ASSERT_EQ(analytics.inapps.size(), 2u);
    EXPECT_EQ(analytics.inapps[0].currency, "USD");
    EXPECT_DOUBLE_EQ(analytics.inapps[0].price, 4.99);
    EXPECT_EQ(analytics.inapps[0].hundredths, 499) << "4.99 is 499 hundredths, not 498";
    EXPECT_EQ(analytics.inapps[0].itemType, "Consumable");
    EXPECT_EQ(analytics.inapps[0].productId, "coins_medium");
    EXPECT_EQ(analytics.inapps[1].productId, "pack_basic");
    ASSERT_EQ(analytics.earns.size(), 2u);
    EXPECT_EQ(analytics.earns[0].amount, 1200);
    EXPECT_EQ(analytics.earns[0].source, "coins_pack-bought");
    EXPECT_EQ(analytics.earns[0].offerId, "coins_medium");
    EXPECT_EQ(analytics.earns[1].amount, 500);
    EXPECT_EQ(analytics.earns[1].source, "complex_pack-bought");
    // The pack's goods: coins, two aims and ten energy; no zoom.
    EXPECT_EQ(Held("Soft"), 1700.0f);
    EXPECT_EQ(Held("Aim"), 2.0f);
    EXPECT_EQ(Held("Zoom"), 0.0f);
    EXPECT_EQ(Held("Energy") - energy, 10.0f);
}

TEST_F(PurchaseManagerTest, ACannotStartPurchaseSaysWhyAndAsksTheStoreNothing) {
    Start();
    std::vector<SimpleBankOffer> offers{Coins("coins_free", 500, 0.0f), Coins("coins_elsewhere", 500, 1.0f)};
    EXPECT_FALSE(manager->PurchaseSimpleOffer(offers[0])) << "no usable price";
    EXPECT_FALSE(manager->PurchaseSimpleOffer(offers[1])) << "the store does not sell it";
    EXPECT_EQ(statuses, (std::vector<PurchaseManager::Status>{PurchaseManager::Status::Unavailable,
                                                              PurchaseManager::Status::Unavailable}));
    EXPECT_FALSE(store->CurrentRequest());
    EXPECT_TRUE(manager->Journal().Records().empty());
    EXPECT_EQ(Held("Soft"), 0.0f);
}

TEST_F(PurchaseManagerTest, APurchaseThatCannotBeWrittenDownIsNotStarted) {
    Start();
    // The journal's file is a folder now: it cannot be replaced.
    std::filesystem::create_directories(folder.Path() / PurchaseJournal::FILE_NAME / "blocked");
    EXPECT_FALSE(manager->PurchaseSimpleOffer(simple[0]));
    EXPECT_EQ(statuses.back(), PurchaseManager::Status::NotRecorded);
    EXPECT_FALSE(store->CurrentRequest()) << "the store was not asked";
}

TEST_F(PurchaseManagerTest, AStoreThatNeverAnswersIsGivenUpAndChargesNothing) {
    Start();
    store->SetOutcome(TestStore::Outcome::Silent);
    ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0]));
    store->Confirm();
    Frames(60 * 4);
    EXPECT_EQ(statuses.back(), PurchaseManager::Status::Waiting) << "still waiting after four seconds";
    Frames(60 * 2);
    EXPECT_EQ(statuses.back(), PurchaseManager::Status::NoAnswer);
    EXPECT_FALSE(store->CurrentRequest()) << "the store's window is gone";
    EXPECT_TRUE(store->Charges().empty());
    EXPECT_EQ(Held("Soft"), 0.0f);
}

TEST_F(PurchaseManagerTest, APendingPaymentIsGrantedWhenItGoesThrough) {
    Start();
    store->SetOutcome(TestStore::Outcome::Pending);
    ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0]));
    store->Confirm();
    EXPECT_EQ(store->CurrentRequest()->state, TestStore::Request::State::Pending);
    store->Cancel();
    EXPECT_TRUE(store->CurrentRequest()) << "a pending payment takes no answer";
    Frames(static_cast<int>(TestStore::PENDING_SECONDS * 60.0f) + 2);
    EXPECT_EQ(statuses.back(), PurchaseManager::Status::Granted);
    EXPECT_EQ(Held("Soft"), 500.0f);
}

// Killed after the store charged and before the record was saved: the next start grants it, once.
TEST_F(PurchaseManagerTest, AChargeWhoseGrantWasNotSavedIsGrantedAtTheNextStart) {
    Start(true);
    ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0]));
    store->Confirm();
    EXPECT_EQ(Unfinished(), 1u) << "unsaved, the store is not told it is finished";
    Start();
    EXPECT_EQ(Held("Soft"), 500.0f);
    EXPECT_EQ(Granted().size(), 1u);
    EXPECT_EQ(Unfinished(), 0u);
    EXPECT_EQ(analytics.earns.size(), 2u) << "reported by each run that granted it; the first grant died unsaved";
    Start();
    EXPECT_EQ(Held("Soft"), 500.0f) << "and never again";
}

// Killed after the record was saved and before the store heard of it: the next start only finishes it.
TEST_F(PurchaseManagerTest, ASavedGrantIsNotGrantedAgainWhenTheStoreStillHoldsItsCharge) {
    const auto chargesFile = folder.Path() / TestStore::CHARGES_FILE;
    std::string charged;
    Connection early;
    // Heard before the manager: the store's file as it stands between the charge and the grant.
    Start(false, [&] {
        early = store->PurchaseCompleted().Add([&](const StorePurchase&) {
            std::string error;
            ASSERT_TRUE(AtomicFile::ReadAll(chargesFile, charged, error)) << error;
        });
    });
    ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0]));
    store->Confirm();
    early.Disconnect();
    ASSERT_EQ(Held("Soft"), 500.0f);
    ASSERT_EQ(Unfinished(), 0u);
    Stop();
    ASSERT_TRUE(AtomicFile::Write(chargesFile, charged));
    Start();
    EXPECT_EQ(Held("Soft"), 500.0f) << "granted once";
    EXPECT_EQ(Unfinished(), 0u) << "the store's charge is finished now";
    EXPECT_EQ(analytics.earns.size(), 1u);
}

// The record keeps a granted purchase's id only while the store can still report its charge: each start
// drops the ids of charges the store no longer holds, so the list never outgrows the purchases in flight,
// and a charge the store reports again is still only finished.
TEST_F(PurchaseManagerTest, AGrantedIdIsKeptOnlyWhileTheStoreCanReportItsChargeAgain) {
    Start();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0]));
        store->Confirm();
    }
    ASSERT_EQ(Granted().size(), 3u) << "kept for the rest of the run";
    Start();
    EXPECT_TRUE(Granted().empty()) << "the store holds none of the three charges";
    EXPECT_FALSE(SavedRecord().at("PlayerResources").contains("GrantedPurchases"));
    EXPECT_EQ(Held("Soft"), 1500.0f);

    // A grant whose finish never reached the store, twice over: the store reports the charge at the next
    // two starts, and the id stays until a start at which the store no longer holds it.
    const auto chargesFile = folder.Path() / TestStore::CHARGES_FILE;
    std::string unfinished;
    Connection early;
    // Heard before the manager: the store's file as it stands between the charge and the grant.
    Start(false, [&] {
        early = store->PurchaseCompleted().Add([&](const StorePurchase&) {
            std::string error;
            ASSERT_TRUE(AtomicFile::ReadAll(chargesFile, unfinished, error)) << error;
        });
    });
    ASSERT_TRUE(manager->PurchaseSimpleOffer(simple[0]));
    store->Confirm();
    early.Disconnect();
    ASSERT_EQ(Granted().size(), 1u);
    const std::string id = Granted()[0];
    for (const char* start : {"first", "second"}) {
        SCOPED_TRACE(std::string(start) + " start with the charge unfinished");
        Stop();
        ASSERT_TRUE(AtomicFile::Write(chargesFile, unfinished));
        Start();
        EXPECT_EQ(Held("Soft"), 2000.0f) << "not granted again";
        EXPECT_EQ(Granted(), std::vector<std::string>{id});
        EXPECT_EQ(Unfinished(), 0u);
    }
    Start();
    EXPECT_TRUE(Granted().empty());
    EXPECT_EQ(Held("Soft"), 2000.0f);
    EXPECT_EQ(analytics.earns.size(), 4u) << "four purchases, each reported once";
}

} // namespace
} // namespace twinspot
