#pragma once

#include <string>
#include <vector>

#include "engine/scene/Fresh.h"
#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot {

// Shows one of two keys by a state flag: the key's text, or key2's text when the last argument is true
// (the sign-in buttons show their signed-in or signed-out caption so).
class TextLocalizationComponentWithState final
    : public ComponentOf<TextLocalizationComponentWithState, TextLocalizationComponent> {
public:
    TextLocalizationComponentWithState() = default;

    void SetKey2(std::string keyParam) { key2 = std::move(keyParam); }
    // Stores the states and fills the text.
    void SetArguments(std::vector<bool> args);

protected:
    void Localize() override;

private:
    std::string key2;
    Fresh<std::vector<bool>> _arguments;
};

} // namespace twinspot
