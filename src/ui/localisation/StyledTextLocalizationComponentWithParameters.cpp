/*
 * Keeps the arguments and rebuilds the text when they change. Arguments set before initialisation
 * are only stored, and show once Localize runs with wasInitialized true.
 */
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"

#include "core/utils/Format.h"

namespace twinspot {

void StyledTextLocalizationComponentWithParameters::SetArguments(std::vector<std::string> args) {
    _arguments = std::move(args);
    Localize();
}

void StyledTextLocalizationComponentWithParameters::Localize() {
    if (!wasInitialized) {
        return;
    }
    const std::string format = Translate(key);
    SetTextToComponent(_arguments.empty() ? format : Format::IndexedList(format, _arguments));
}

} // namespace twinspot
