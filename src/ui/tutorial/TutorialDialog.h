#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class StyledTextLocalizationComponentWithParameters;

// The speech bubble of a lesson: a panel with one localised text, formatted with its arguments.
class TutorialDialog final : public ComponentOf<TutorialDialog> {
public:
    void SetText(StyledTextLocalizationComponentWithParameters* text);
    // The bubble's key and the arguments of its "{0}", "{1}", ... placeholders.
    void SetLocale(const std::string& key, std::vector<std::string> params = {});
    const std::string& Key() const { return _key; }

private:
    Ref<StyledTextLocalizationComponentWithParameters> _text;
    std::string _key;
};

} // namespace twinspot
