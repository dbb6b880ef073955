#pragma once

#include <string>
#include <vector>

#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot {

// Fills the text with the key's translation formatted with its arguments ("{0}", "{1}", ... replaced in
// order); without arguments the translation shows as it reads. A placeholder beyond the arguments is
// shown as written.
class StyledTextLocalizationComponentWithParameters final
    : public ComponentOf<StyledTextLocalizationComponentWithParameters, StyledTextLocalizationComponent> {
public:
    // Stores the arguments and fills the text.
    void SetArguments(std::vector<std::string> args);

protected:
    void Localize() override;

private:
    std::vector<std::string> _arguments;
};

} // namespace twinspot
