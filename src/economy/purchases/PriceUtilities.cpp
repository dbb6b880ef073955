/*
 * Turns the store's price data for a product into the short text shown to the player.
 */
#include "economy/purchases/PriceUtilities.h"

#include <cmath>
#include <cstdio>

namespace twinspot::PriceUtilities {

std::string GetPriceString(const std::optional<StoreProductInfo>& info) {
    if (!info) {
        return {};
    }
    const double price = info->localizedPrice;
    char number[48];
    // Tests the fraction, not the distance to the nearest whole: 5.004 prints as "5", while 4.99
    // keeps its decimals.
    if (price - std::floor(price) < 0.01) {
        std::snprintf(number, sizeof number, "%.0f", std::round(price));
    } else {
        std::snprintf(number, sizeof number, "%.2f", price);
    }
    std::string text = number;
    text += ' ';
    if (info->isoCurrencyCode == "USD") {
        text += "$";
    } else if (info->isoCurrencyCode == "EUR") {
        text += "€";
    } else {
        text += info->isoCurrencyCode;
    }
    return text;
}

} // namespace twinspot::PriceUtilities
