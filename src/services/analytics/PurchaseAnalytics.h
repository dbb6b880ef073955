#pragma once

#include "economy/purchases/IPurchaseAnalytics.h"

namespace twinspot {

// The purchases' reports through the analytics facade: "resource_event" for the in-app purchase and for
// the coins it earned, and "af_purchase" to the attribution service.
class PurchaseAnalytics final : public IPurchaseAnalytics {
public:
    static constexpr const char* CART = "shop";

    void ReportInapp(const std::string& isoCurrencyCode, double localizedPrice, std::int64_t amountHundredths,
                     const std::string& itemType, const std::string& productId) override;
    void ReportEarn(std::int64_t amount, const std::string& source, const std::string& offerId) override;
};

} // namespace twinspot
