/*
 * Shows a language entry as chosen or plain and turns a tap into a signal. OnClick leaves the look
 * alone: it changes when a handler of ChangeLanguageSignal calls SetChosen.
 */
#include "ui/settings/LanguageElement.h"

#include <stdexcept>

#include "core/signals/SignalBus.h"
#include "ui/localisation/ChangeLanguageSignal.h"

namespace twinspot {

void LanguageElement::Initialize(SignalBus* signalBus, Language language, Node* chosenLook, Node* plainLook) {
    _signalBus = signalBus;
    _language = language;
    _looks.Set(chosenLook, plainLook);
    SetChosen(false);
}

void LanguageElement::SetChosen(bool chosen) {
    _chosen = chosen;
    _looks.Show(chosen);
}

void LanguageElement::OnClick() {
    if (_signalBus != nullptr) {
        _signalBus->Fire(ChangeLanguageSignal{_language});
    }
}

const char* LanguageElement::NameKey(Language language) {
    switch (language) {
    case Language::English:
        return "settings_menu_language.english";
    case Language::Russian:
        return "settings_menu_language.russian";
    }
    // Reached by a value outside the cases above, such as one cast from an integer; the message
    // carries its number.
    throw std::out_of_range("unknown language " + std::to_string(static_cast<int>(language)));
}

} // namespace twinspot
