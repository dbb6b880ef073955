#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/events/Delegate.h"
#include "platform/consent/EeaRegion.h"
#include "platform/consent/IConsentService.h"
#include "services/consent/PrivacyConsent.h"

namespace twinspot {

class IConsentAlert;
class PlayerPrefs;

// Makes sure that a player in the European Economic Area has accepted the terms of use and the privacy
// policy before playing. Outside the EEA, or with a stored answer, the flow ends at once; otherwise the
// consent dialog is shown until the player presses Accept (the two page buttons open their page and show
// the dialog again). When the flow ends, analytics and ads are allowed and the stored answer applied.
class ConsentService final : public IConsentService {
public:
    static constexpr int PRIVACY_POLICY_BUTTON = 0;
    static constexpr int ACCEPT_BUTTON = 1;
    static constexpr int TERMS_OF_USE_BUTTON = 2;

    static constexpr const char* TITLE_KEY = "consent.title";
    static constexpr const char* MESSAGE_KEY = "consent.message";
    static constexpr const char* PRIVACY_POLICY_KEY = "consent.privacy_policy";
    static constexpr const char* ACCEPT_KEY = "consent.accept";
    static constexpr const char* TERMS_OF_USE_KEY = "consent.terms_of_use";

    struct Settings {
        // The two-letter country the device is in; empty when unknown (counts as outside the EEA).
        std::string country;
        std::string privacyPolicyUrl;
        std::string termsOfUseUrl;
    };

    struct Dependencies {
        PlayerPrefs& prefs;
        // Opens an address in the system browser; false when it could not.
        Delegate<bool(std::string_view url)> openUrl;
        // Where an answer goes once the flow ends (analytics, the ad network's personalisation).
        PrivacyConsent::Targets targets;
        // Called when the flow ends with consent: reporting and ads may start.
        Delegate<void()> consentGiven;
    };

    ConsentService(Settings settings, Dependencies dependencies);

    // The dialog the flow asks through and the texts of the player's language by key; they come with the
    // user interface, after the service exists.
    void SetAlert(IConsentAlert* alert, Delegate<std::string(std::string_view key)> localise);

    void RunConsentFlow(Delegate<void(bool granted)> done) override;
    bool IsConsentGiven() const override { return _consentGiven; }

    bool IsInEeaRegion() const { return _isInEeaRegion; }
    const std::optional<PrivacyConsent>& Consent() const { return _consent; }

private:
    void ShowConsentDialog();
    void OnDialogButton(int button);
    void OpenPage(const std::string& url);
    void Finish();

    Settings _settings;
    Dependencies _dependencies;
    IConsentAlert* _alert = nullptr;
    Delegate<std::string(std::string_view)> _localise;
    std::optional<PrivacyConsent> _consent;
    bool _isInEeaRegion = false;
    bool _consentDialogClosed = false;
    bool _consentGiven = false;
    Delegate<void(bool)> _done;
};

} // namespace twinspot
