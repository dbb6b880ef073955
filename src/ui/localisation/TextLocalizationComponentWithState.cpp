/*
 * Picks the key by the last flag: {true, false} shows key, {false, true} shows key2, no flags show
 * key.
 */
#include "ui/localisation/TextLocalizationComponentWithState.h"

namespace twinspot {

void TextLocalizationComponentWithState::SetArguments(std::vector<bool> args) {
    _arguments = std::move(args);
    Localize();
}

void TextLocalizationComponentWithState::Localize() {
    if (!wasInitialized) {
        return;
    }
    const bool second = !_arguments.empty() && _arguments.back();
    SetTextToComponent(Translate(second ? key2 : key));
}

} // namespace twinspot
