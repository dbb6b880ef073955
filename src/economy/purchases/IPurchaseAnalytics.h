#pragma once

#include <cstdint>
#include <string>

namespace twinspot {

// Where a granted real-money purchase is reported (the analytics facade, in the composition).
class IPurchaseAnalytics {
public:
    virtual ~IPurchaseAnalytics() = default;

    // The in-app purchase and the attribution service's purchase: the store's price of the product
    // (amountHundredths = whole hundredths of localizedPrice) in its ISO 4217 currency.
    virtual void ReportInapp(const std::string& isoCurrencyCode, double localizedPrice, std::int64_t amountHundredths,
                             const std::string& itemType, const std::string& productId) = 0;
    // The coins the purchase earned, by source ("coins_pack-bought", "complex_pack-bought").
    virtual void ReportEarn(std::int64_t amount, const std::string& source, const std::string& offerId) = 0;
};

} // namespace twinspot
