// The price text of a store product, and which configured prices can be sold at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "economy/purchases/PriceUtilities.h"
#include "economy/purchases/StoreProducts.h"

namespace twinspot {
namespace {

TEST(PriceUtilities, AWholePriceDropsItsFractionAndTheCodeBecomesASign) {
    struct Case {
        double price;
        const char* code;
        const char* text;
    };
    // The dollar and euro codes become signs, other codes stay as they are. 2.004 loses its
    // fraction but 4.999 keeps two decimals as 5.00, so rounding to a whole number is not enough
    // to drop them.
    const Case cases[] = {{1.99, "USD", "1.99 $"}, {5.00, "EUR", "5 €"}, {2.004, "USD", "2 $"}, {2.5, "GBP", "2.50 GBP"}, {4.999, "EUR", "5.00 €"}, {19.0, "RUB", "19 RUB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PriceUtilities::GetPriceString(StoreProductInfo{c.price, c.code}), c.text) << c.price << " " << c.code;
    }
    EXPECT_EQ(PriceUtilities::GetPriceString(std::nullopt), "") << "no information, no price";
}

TEST(StoreProducts, OffersWithoutAUsablePriceAreLeftOutOfTheCatalogue) {
    SimpleBankOffer good;
    good.id = "coins_small";
    good.price = 0.99f;
    good.offerType = 1;
    SimpleBankOffer free = good;
    free.id = "free";
    free.price = 0.0f;
    SimpleBankOffer broken = good;
    broken.id = "broken";
    // NaN compares false with everything, so a plain test for a price of zero or less would let it
    // through; it needs its own case.
    broken.price = std::numeric_limits<float>::quiet_NaN();
    ComplexBankOffer pack;
    pack.id = "pack";
    pack.price = 5.0f;
    pack.offerType = 2;
    // Two of four offers remain, simple ones before packs. The float 0.99f is not exactly 0.99,
    // yet its text must be, and offer types 1 and 2 choose the product kind.
    const auto products = StoreProducts::Build({good, free, broken}, {pack});
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "coins_small");
    EXPECT_EQ(products[0].price, "0.99");
    EXPECT_EQ(products[0].kind, ProductType::NonConsumable);
    EXPECT_EQ(products[1].id, "pack");
    EXPECT_EQ(products[1].price, "5");
    EXPECT_EQ(products[1].kind, ProductType::Subscription);
}

} // namespace
} // namespace twinspot
