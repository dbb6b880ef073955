/*
 * Forwards purchase reports to Analytic: an in-app purchase becomes two events, the first with the
 * price in hundredths and the cart name, the second with the localised price, while earnings
 * become a single event.
 */
#include "services/analytics/PurchaseAnalytics.h"

#include "services/analytics/Analytic.h"

namespace twinspot {

void PurchaseAnalytics::ReportInapp(const std::string& isoCurrencyCode, double localizedPrice,
                                    std::int64_t amountHundredths, const std::string& itemType,
                                    const std::string& productId) {
    Analytic::NewInapp(isoCurrencyCode, amountHundredths, itemType, productId, CART);
    Analytic::AfPurchase(isoCurrencyCode, localizedPrice);
}

void PurchaseAnalytics::ReportEarn(std::int64_t amount, const std::string& source, const std::string& offerId) {
    Analytic::CurrencyEarn(amount, source, offerId);
}

} // namespace twinspot
