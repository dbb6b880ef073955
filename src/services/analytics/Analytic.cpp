/*
 * Turns game events into named parameter lists and hands them to whatever services are lent at the
 * moment. The event methods build their list and end in Send, except purchase revenue, which goes
 * straight to the attribution service; both routes read the lent services through State and report
 * nothing without consent. The lent pointer is one process-wide slot that Scope objects swap, so a
 * Scope must be alive before a report can reach a service.
 */
#include "services/analytics/Analytic.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace twinspot {
namespace {

Analytic::Services*& Lent() {
    static Analytic::Services* lent = nullptr;
    return lent;
}

// What is reported to when nothing is lent: no services, no consent.
Analytic::Services& State() {
    static Analytic::Services none;
    // Cleared on each call, so a consent written while nothing is lent is gone at the next read.
    none = {};
    return Lent() != nullptr ? *Lent() : none;
}

} // namespace

// Scopes nest and must end in reverse order: with A lent and then B, the end of B puts A back. The
// services are held by pointer and must outlive the scope.
Analytic::Scope::Scope(Services& services) : _previous(std::exchange(Lent(), &services)) {}

Analytic::Scope::~Scope() { Lent() = _previous; }

bool Analytic::Consent() { return State().consent; }
// The flag lives in the lent Services, so it stays with that composition after the scope ends.
void Analytic::SetConsent(bool consent) { State().consent = consent; }

void Analytic::Send(const std::string& eventName) {
    if (!Consent()) {
        return;
    }
    if (State().events) {
        State().events->ReportEvent(eventName, nullptr);
    }
    if (State().plainEvents) {
        State().plainEvents->ReportEvent(eventName, nullptr);
    }
}

// Reaches the event service alone; the plain-event service does not get even the name of an event
// sent with parameters.
void Analytic::Send(const std::string& eventName, const AnalyticsParams& parameters) {
    if (Consent() && State().events) {
        State().events->ReportEvent(eventName, &parameters);
    }
}

void Analytic::SendEventsBuffer() {
    if (Consent() && State().events) {
        State().events->SendEventsBuffer();
    }
}

void Analytic::CurrencyEarn(std::int64_t amount, const std::string& itemType, const std::string& item) {
    Send("resource_event",
         {{"event", std::string("earn")}, {"currency", std::string("soft")}, {"amount", amount}, {"item_type", itemType}, {"id", item}});
}

void Analytic::CurrencySpend(std::int64_t amount, const std::string& itemType, const std::string& item,
                             std::int64_t levelNum) {
    Send("resource_event", {{"event", std::string("spend")},
                            {"currency", std::string("soft")},
                            {"amount", amount},
                            {"item_type", itemType},
                            {"id", item},
                            {"level", levelNum}});
}

namespace {

AnalyticsParams VideoAdsParameters(const std::string& adType, const std::string& placement, const std::string& result,
                                   bool connection) {
    return {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}};
}

} // namespace

void Analytic::VideoAdsAvailable(const std::string& adType, const std::string& placement, const std::string& result,
                                 bool connection) {
    Send("video_ads_available", VideoAdsParameters(adType, placement, result, connection));
}

void Analytic::VideoAdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                               bool connection) {
    Send("video_ads_started", VideoAdsParameters(adType, placement, result, connection));
}

void Analytic::VideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result,
                             bool connection) {
    Send("video_ads_watch", VideoAdsParameters(adType, placement, result, connection));
}

void Analytic::NewInapp(const std::string& currency, std::int64_t amountHundredths, const std::string& itemType,
                        const std::string& id, const std::string& cart) {
    // Hundredths become a decimal amount: 499 is reported as 4.99.
    Send("resource_event", {{"currency", currency},
                            {"amount", static_cast<double>(amountHundredths) / 100.0},
                            {"item_type", itemType},
                            {"id", id},
                            {"cart", cart}});
}

void Analytic::AfPurchase(const std::string& currency, double localizedPrice) {
    if (!Consent() || State().attribution == nullptr) {
        return;
    }
    char revenue[32];
    // Gives the shortest text that reads back as the same double, with a decimal point whatever
    // the locale: 4.99 becomes "4.99". That form fits in 32 characters for any double; on an error
    // the range would be empty, and so would the revenue.
    const auto [end, error] = std::to_chars(revenue, revenue + sizeof revenue, localizedPrice);
    const AnalyticsParams parameters{{"af_currency", currency},
                                     {"af_revenue", std::string(revenue, error == std::errc() ? end : revenue)},
                                     {"af_quantity", std::string("1")}};
    State().attribution->ReportEvent("af_purchase", &parameters);
}

void Analytic::DiffFound(std::int64_t levelNum, const std::string& pictureId, std::int64_t diffNum,
                         std::int64_t order, double duration) {
    Send("diff_found", {{"level_num", levelNum},
                        {"picture_id", pictureId},
                        {"diffNum", diffNum},
                        {"order", order},
                        {"duration", duration}});
}

std::string Analytic::LevelName(std::int32_t levelNumber) {
    char text[32];
    // Four digits is a minimum width: level number 6 gives "0007_name" and 12345 gives
    // "12346_name".
    std::snprintf(text, sizeof text, "%04d_name", levelNumber + 1);
    return text;
}

AnalyticsParams Analytic::LevelParameters(const char* firstKey, std::int32_t levelNumber, std::int64_t levelCount,
                                          std::int64_t levelLoop) {
    // Widened before the 1 is added, so the sum is 64-bit. With "level" and 6 the list opens with
    // level 7 and "0007_name"; callers can append their own entries after these.
    return {{firstKey, static_cast<std::int64_t>(levelNumber) + 1},
            {"level_name", LevelName(levelNumber)},
            {"level_count", levelCount},
            {"level_loop", levelLoop},
            {"level_random", std::int64_t{0}},
            {"level_type", std::string("normal")}};
}

} // namespace twinspot
