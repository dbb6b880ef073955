/*
 * Turns the configured bank offers into store products. Simple and complex offers pass through one
 * template, so both meet the same price check and the same field mapping.
 */
#include "economy/purchases/StoreProducts.h"

#include <charconv>
#include <cmath>

#include "core/log/Log.h"

namespace twinspot::StoreProducts {
namespace {

// Only 1 and 2 pick a special kind; every other number, 0 and negatives included, is sold as a
// consumable.
ProductType Kind(std::int32_t offerType) {
    switch (offerType) {
    case 1:
        return ProductType::NonConsumable;
    case 2:
        return ProductType::Subscription;
    default:
        return ProductType::Consumable;
    }
}

template <class Offer>
void Add(std::vector<StoreProduct>& products, const Offer& offer) {
    if (!IsPriceUsable(offer.price)) {
        Log::Error("StoreProducts", "The offer " + offer.id + " has no usable price: it is left out of the store");
        return;
    }
    products.push_back({offer.id, offer.id, Kind(offer.offerType), PriceText(offer.price)});
}

} // namespace

// The comparison alone would let infinity through, so finiteness is tested as well.
bool IsPriceUsable(float price) { return std::isfinite(price) && price > 0.0f; }

// Without a precision argument to_chars writes the shortest text that reads back as the same
// float, whatever the locale.
std::string PriceText(float price) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, price);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::vector<StoreProduct> Build(const std::vector<SimpleBankOffer>& simple, const std::vector<ComplexBankOffer>& complex) {
    std::vector<StoreProduct> products;
    for (const auto& offer : simple) {
        Add(products, offer);
    }
    for (const auto& offer : complex) {
        Add(products, offer);
    }
    return products;
}

} // namespace twinspot::StoreProducts
