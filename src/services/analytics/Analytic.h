#pragma once

#include <cstdint>
#include <string>

#include "platform/analytics/AnalyticsEvent.h"

namespace twinspot {

// The one place where the game's analytics events are named. Events go to the event service (with
// parameters) and the plain-event service (names only), and only while the player's consent is given.
// The facade is static; what it reports to belongs to the composition, which lends it with a Scope.
class Analytic {
public:
    // A composition's services (either may be null) and its player's consent, false at first.
    struct Services {
        IAnalyticsService* events = nullptr;
        IAnalyticsService* plainEvents = nullptr;
        bool consent = false;
        // The attribution service (purchase revenue); may be null.
        IAnalyticsService* attribution = nullptr;
    };

    // Lends the services to the facade for the scope's life, then gives back the ones lent before.
    // Without a scope nothing is reported and consent reads false.
    class Scope {
    public:
        explicit Scope(Services& services);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Services* _previous;
    };

    static bool Consent();
    static void SetConsent(bool consent);
    static void GrantDataPrivacyConsent() { SetConsent(true); }
    static void RevokeDataPrivacyConsent() { SetConsent(false); }

    static void Send(const std::string& eventName);
    static void Send(const std::string& eventName, const AnalyticsParams& parameters);
    // Asks the event service to send its buffer now.
    static void SendEventsBuffer();

    static void CurrencyEarn(std::int64_t amount, const std::string& itemType, const std::string& item);
    static void CurrencySpend(std::int64_t amount, const std::string& itemType, const std::string& item,
                              std::int64_t levelNum);
    // amountHundredths: the price in hundredths of the currency; itemType: "Consumable", "NonConsumable"
    // or "Subscription".
    static void NewInapp(const std::string& currency, std::int64_t amountHundredths, const std::string& itemType,
                         const std::string& id, const std::string& cart);
    // "video_ads_available", "video_ads_started" and "video_ads_watch": adType is "rewarded",
    // "interstitial" or "banner"; connection tells whether the device reports some network.
    static void VideoAdsAvailable(const std::string& adType, const std::string& placement, const std::string& result,
                                  bool connection);
    static void VideoAdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                                bool connection);
    static void VideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result,
                              bool connection);
    // "af_purchase" to the attribution service: the ISO 4217 code and the store's localised price.
    static void AfPurchase(const std::string& currency, double localizedPrice);
    static void DiffFound(std::int64_t levelNum, const std::string& pictureId, std::int64_t diffNum,
                          std::int64_t order, double duration);

    // "{levelNumber + 1:0000}_name", e.g. "0007_name" for level number 6.
    static std::string LevelName(std::int32_t levelNumber);
    // The parameters shared by "level_start" and "level_finish" (the first key differs).
    static AnalyticsParams LevelParameters(const char* firstKey, std::int32_t levelNumber, std::int64_t levelCount,
                                           std::int64_t levelLoop);
};

} // namespace twinspot
