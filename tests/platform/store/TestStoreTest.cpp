// The desktop store: what it refuses, what a charge leaves in its file, and what a later start finds there.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../engine/TempFolder.h"
#include "engine/io/AtomicFile.h"
#include "platform/store/TestStore.h"

namespace twinspot {
namespace {

struct Heard {
    std::vector<StorePurchase> completed;
    std::vector<StoreFailure::Reason> failed;
};

// The folder belongs to the fixture, not to the store, so a second Open in the same test acts as a
// later start that finds the files of the first. What was heard also adds up over the stores of
// one test.
class TestStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<TestStore> Open() {
        auto store = std::make_unique<TestStore>(folder.Path(), nullptr);
        // The catalogue has to be set before Initialize, since a store without one stays
        // uninitialised. The second product has a price that does not parse.
        store->SetCatalogue({{"coins_small", "coins_small", ProductType::Consumable, "0.99"},
                             {"broken", "broken", ProductType::Consumable, "n/a"}});
        store->Initialize();
        connections.Add(store->PurchaseCompleted().Add([this](const StorePurchase& p) { heard.completed.push_back(p); }));
        connections.Add(store->PurchaseFailed().Add(
            [this](const StorePurchase&, const StoreFailure& f) { heard.failed.push_back(f.reason); }));
        return store;
    }

    test::TempFolder folder;
    Heard heard;
    ConnectionList connections;
};

TEST_F(TestStoreTest, RefusesWhatItCannotSellAndOneRequestAtATime) {
    auto store = Open();
    // The first product is not in the catalogue, "b" opens a request, and "c" is refused because
    // "b" is still open. The refusal must leave "b" as the current request.
    store->Buy("coins_huge", "a");
    store->Buy("coins_small", "b");
    store->Buy("coins_small", "c");
    EXPECT_EQ(heard.failed, (std::vector<StoreFailure::Reason>{StoreFailure::Reason::ProductUnavailable,
                                                               StoreFailure::Reason::PurchasingUnavailable}));
    ASSERT_TRUE(store->CurrentRequest());
    EXPECT_EQ(store->CurrentRequest()->purchase.purchaseId, "b");
    EXPECT_EQ(store->GetProductInfo("coins_small")->localizedPrice, 0.99);
    EXPECT_EQ(store->GetProductInfo("coins_small")->isoCurrencyCode, "USD");
    EXPECT_FALSE(store->GetProductInfo("broken")) << "a price that is no number has no information";
    EXPECT_FALSE(store->GetProductInfo("coins_huge"));

    TestStore uninitialised(folder.Path(), nullptr);
    uninitialised.Initialize();
    EXPECT_FALSE(uninitialised.IsInitialized()) << "no catalogue, no store";
}

TEST_F(TestStoreTest, AChargeStaysUnfinishedAcrossStartsUntilTheGameFinishesIt) {
    {
        // Each block destroys its store before the next one opens, so what the next one knows can
        // only come from the file.
        auto store = Open();
        store->Buy("coins_small", "p-1");
        store->Confirm();
        ASSERT_EQ(heard.completed.size(), 1u);
        EXPECT_FALSE(store->CurrentRequest()) << "the window closes";
    }
    {
        auto store = Open();
        const auto unfinished = store->UnfinishedPurchases();
        ASSERT_EQ(unfinished.size(), 1u);
        EXPECT_EQ(unfinished[0].purchaseId, "p-1");
        EXPECT_EQ(unfinished[0].productId, "coins_small");
        // Finishing takes the purchase off the unfinished list but does not delete its charge,
        // which the third start below still finds.
        store->FinishPurchase("p-1");
    }
    auto store = Open();
    EXPECT_TRUE(store->UnfinishedPurchases().empty());
    ASSERT_EQ(store->Charges().size(), 1u) << "the charge itself stays on record";
    EXPECT_EQ(store->Charges()[0].price, "0.99");
}

TEST_F(TestStoreTest, AnAbandonedRequestCanNoLongerBeChargedAndADamagedFileIsKeptAside) {
    auto store = Open();
    store->Buy("coins_small", "p-1");
    store->Abandon("p-1");
    // With the request abandoned there is nothing to confirm, so this neither raises an event nor
    // records a charge.
    store->Confirm();
    EXPECT_TRUE(heard.completed.empty());
    EXPECT_TRUE(store->Charges().empty());

    // The file is damaged behind the back of the open store, which is not asked again; the store
    // opened next is the one that has to read it. It starts with no charges and leaves the bad
    // file under a name ending in ".corrupt".
    ASSERT_TRUE(AtomicFile::Write(folder.Path() / TestStore::CHARGES_FILE, "{not json"));
    auto reopened = Open();
    EXPECT_TRUE(reopened->Charges().empty());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / (std::string(TestStore::CHARGES_FILE) + ".corrupt")));
}

} // namespace
} // namespace twinspot
