#pragma once

#include <string>
#include <vector>

#include "configs/ConfigRecords.h"
#include "platform/store/IStore.h"

namespace twinspot {

// The store catalogue of the configured bank offers: one product per simple offer, then one per complex
// offer, in configuration order. An offer without a usable price (missing, zero, negative or not a
// number) has no product: it cannot be bought, and the log says why.
namespace StoreProducts {

bool IsPriceUsable(float price);
// The price as invariant-culture text: "0.99", "5".
std::string PriceText(float price);
std::vector<StoreProduct> Build(const std::vector<SimpleBankOffer>& simple, const std::vector<ComplexBankOffer>& complex);

} // namespace StoreProducts
} // namespace twinspot
