/*
 * Fills the speech bubble's text component with a localisation key and its arguments.
 */
#include "ui/tutorial/TutorialDialog.h"

#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"

namespace twinspot {

void TutorialDialog::SetText(StyledTextLocalizationComponentWithParameters* text) {
    _text = Ref<StyledTextLocalizationComponentWithParameters>(text);
}

void TutorialDialog::SetLocale(const std::string& key, std::vector<std::string> params) {
    // Stored even when no text component is set, so Key() still returns the last key given.
    _key = key;
    if (StyledTextLocalizationComponentWithParameters* text = _text.Get()) {
        text->SetArguments(std::move(params));
        text->ChangeLocalisationKey(key);
    }
}

} // namespace twinspot
