#pragma once

#include <optional>
#include <string_view>

#include "core/events/Delegate.h"

namespace twinspot {

class PlayerPrefs;

enum class ConsentStatus {
    Unknown = 0,
    Granted = 1,
    Revoked = 2
};

// The player's stored answer on data use, one status for personalised advertising and one for
// analytics, kept in the preference store as a JSON object of the two statuses as integers.
struct PrivacyConsent {
    static constexpr std::string_view StorageKey = "Privacy_consent";

    // Where an answer is applied: each gets true for Granted and false for Revoked; Unknown changes
    // nothing. Either may be empty.
    struct Targets {
        Delegate<void(bool granted)> advertising;
        Delegate<void(bool granted)> analytics;
    };

    ConsentStatus advertisingConsent = ConsentStatus::Unknown;
    ConsentStatus analyticsConsent = ConsentStatus::Unknown;

    // The record under "Privacy_consent"; none when the value is missing or empty, and none (logged) when
    // it is not such an object, so that a damaged value is asked for again instead of stopping the start.
    static std::optional<PrivacyConsent> LoadConsent(const PlayerPrefs& prefs);

    void SaveConsent(PlayerPrefs& prefs) const;
    void Save(PlayerPrefs& prefs, std::string_view key) const;
    void ApplyConsent(const Targets& targets) const;

    bool operator==(const PrivacyConsent&) const = default;
};

} // namespace twinspot
