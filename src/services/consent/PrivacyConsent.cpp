/*
 * Turns the two consent statuses into a JSON text in the preferences and back, and passes them on
 * to the targets. Loading is all or nothing: LoadConsent returns a record only when StatusFrom
 * accepts both fields.
 */
#include "services/consent/PrivacyConsent.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {
namespace {

constexpr const char* LOG_NAME = "PrivacyConsent";
constexpr const char* ADVERTISING = "advertisingConsent";
constexpr const char* ANALYTICS = "analyticsConsent";

std::optional<ConsentStatus> StatusFrom(const nlohmann::json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = found->get<std::int64_t>();
    if (value < static_cast<int>(ConsentStatus::Unknown) || value > static_cast<int>(ConsentStatus::Revoked)) {
        return std::nullopt;
    }
    return static_cast<ConsentStatus>(value);
}

void Apply(ConsentStatus status, const Delegate<void(bool)>& target) {
    if (status == ConsentStatus::Unknown || !target) {
        return;
    }
    target(status == ConsentStatus::Granted);
}

} // namespace

std::optional<PrivacyConsent> PrivacyConsent::LoadConsent(const PlayerPrefs& prefs) {
    const std::string text = prefs.GetString(StorageKey);
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions switched off, broken text parses to a discarded value, for which is_object()
    // is false, so it takes the same branch as valid JSON of another type.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        Log::Warning(LOG_NAME, "the stored consent is not a JSON object; asking again");
        return std::nullopt;
    }
    const auto advertising = StatusFrom(parsed, ADVERTISING);
    const auto analytics = StatusFrom(parsed, ANALYTICS);
    if (!advertising || !analytics) {
        Log::Warning(LOG_NAME, "the stored consent lacks a valid status; asking again");
        return std::nullopt;
    }
    return PrivacyConsent{*advertising, *analytics};
}

void PrivacyConsent::SaveConsent(PlayerPrefs& prefs) const { Save(prefs, StorageKey); }

void PrivacyConsent::Save(PlayerPrefs& prefs, std::string_view key) const {
    // The enum's numbers are the stored format, so renumbering ConsentStatus would change what
    // existing records mean. Granted and Unknown are written as 1 and 0.
    const nlohmann::json object{{ADVERTISING, static_cast<int>(advertisingConsent)},
                                {ANALYTICS, static_cast<int>(analyticsConsent)}};
    prefs.SetString(key, object.dump());
}

void PrivacyConsent::ApplyConsent(const Targets& targets) const {
    Apply(advertisingConsent, targets.advertising);
    Apply(analyticsConsent, targets.analytics);
}

} // namespace twinspot
