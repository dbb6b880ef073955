#pragma once

#include "engine/scene/Component.h"
#include "services/audio/OnOffNodes.h"
#include "ui/localisation/Language.h"

namespace twinspot {

class SignalBus;

// One entry of the language window: its language's name (a localised text on the entry) and a plain
// and a chosen look. A tap asks for its language through ChangeLanguageSignal.
class LanguageElement final : public ComponentOf<LanguageElement> {
public:
    LanguageElement() = default;

    void Initialize(SignalBus* signalBus, Language language, Node* chosenLook, Node* plainLook);
    Language GetLanguage() const { return _language; }

    void SetChosen(bool chosen);
    bool IsChosen() const { return _chosen; }
    // The entry's button.
    void OnClick();

    // The key of a language's name in the language window.
    static const char* NameKey(Language language);

private:
    SignalBus* _signalBus = nullptr;
    Language _language = Language::English;
    OnOffNodes _looks;
    bool _chosen = false;
};

} // namespace twinspot
