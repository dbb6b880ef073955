#pragma once

#include <optional>
#include <string>

#include "platform/store/IStore.h"

namespace twinspot {

namespace PriceUtilities {

// The price text of the store's information for a product: a whole number when the fraction is below
// a hundredth, else two decimals; then a space and "$" for USD, "€" for EUR, or the currency code.
// Without information the text is empty.
std::string GetPriceString(const std::optional<StoreProductInfo>& info);
inline std::string GetPriceString(const IStore& store, const std::string& id) { return GetPriceString(store.GetProductInfo(id)); }

} // namespace PriceUtilities
} // namespace twinspot
