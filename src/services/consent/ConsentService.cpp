/*
 * Decides whether the player has to be asked for consent and, if so, asks through the alert until
 * he accepts. RunConsentFlow keeps the callback, then goes straight to Finish or on to
 * ShowConsentDialog; each button press comes back through OnDialogButton, which shows the dialog
 * again or stores the answer and finishes. SetAlert has to come before RunConsentFlow for a player
 * who must be asked, because without an alert the flow answers false.
 */
#include "services/consent/ConsentService.h"

#include <utility>

#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/consent/IConsentAlert.h"

namespace twinspot {
namespace {

constexpr const char* LOG_NAME = "ConsentService";

} // namespace

ConsentService::ConsentService(Settings settings, Dependencies dependencies)
    : _settings(std::move(settings)), _dependencies(std::move(dependencies)) {}

void ConsentService::SetAlert(IConsentAlert* alert, Delegate<std::string(std::string_view key)> localise) {
    _alert = alert;
    _localise = std::move(localise);
}

void ConsentService::RunConsentFlow(Delegate<void(bool granted)> done) {
    _done = std::move(done);
    _consentDialogClosed = false;
    _isInEeaRegion = EeaRegion::Check(_settings.country) == EeaAnswer::InEea;
    _consent = PrivacyConsent::LoadConsent(_dependencies.prefs);
    if (_consent || !_isInEeaRegion) {
        Finish();
        return;
    }
    if (_alert == nullptr) {
        // Nobody can be asked: the game goes on, but collects nothing and offers no ad.
        Log::Error(LOG_NAME, "no consent dialog to ask through; continuing without consent");
        // The callback is taken out of _done before it is called, so a callback that starts a new
        // flow does not have its own _done wiped afterwards.
        if (auto answer = std::exchange(_done, {})) {
            answer(false);
        }
        return;
    }
    ShowConsentDialog();
}

void ConsentService::ShowConsentDialog() {
    const auto& localise = _localise;
    auto text = [&localise](const char* key) { return localise ? localise(key) : std::string(key); };
    // The three button texts stand in the order of the button constants 0, 1 and 2 that
    // OnDialogButton switches on; change the two together.
    const ConsentAlertTexts texts{
        text(TITLE_KEY), text(MESSAGE_KEY), {text(PRIVACY_POLICY_KEY), text(ACCEPT_KEY), text(TERMS_OF_USE_KEY)}};
    _alert->ShowAlert(texts, Delegate<void(int)>::Bind(this, &ConsentService::OnDialogButton));
}

void ConsentService::OnDialogButton(int button) {
    switch (button) {
    case PRIVACY_POLICY_BUTTON:
        OpenPage(_settings.privacyPolicyUrl);
        ShowConsentDialog();
        return;
    case TERMS_OF_USE_BUTTON:
        OpenPage(_settings.termsOfUseUrl);
        ShowConsentDialog();
        return;
    case ACCEPT_BUTTON: {
        _consent = PrivacyConsent{};
        _consent->SaveConsent(_dependencies.prefs);
        if (!_dependencies.prefs.Save()) {
            Log::Warning(LOG_NAME, "the consent could not be written yet; it is kept and written later");
        }
        _consentDialogClosed = true;
        Finish();
        return;
    }
    // The dialog is shown again here too, since otherwise the flow would end without calling
    // _done.
    default:
        Log::Warning(LOG_NAME, "unknown dialog button " + std::to_string(button));
        ShowConsentDialog();
        return;
    }
}

void ConsentService::OpenPage(const std::string& url) {
    if (!_dependencies.openUrl || !_dependencies.openUrl(url)) {
        Log::Error(LOG_NAME, "could not open " + url);
    }
}

void ConsentService::Finish() {
    // Set before the callbacks below, so that code they run already sees IsConsentGiven() as true.
    _consentGiven = true;
    if (_dependencies.consentGiven) {
        _dependencies.consentGiven();
    }
    if (_consent) {
        _consent->ApplyConsent(_dependencies.targets);
    }
    if (auto done = std::exchange(_done, {})) {
        done(true);
    }
}

} // namespace twinspot
