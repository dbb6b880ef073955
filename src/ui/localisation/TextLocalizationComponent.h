#pragma once

#include "engine/scene/Object.h"
#include "ui/localisation/BaseLocalizationComponent.h"

namespace twinspot {

class Text;

// Fills the text element on its node from its key. The engine's one text element also draws the rich
// (inline sprite) texts, so it serves as the styled variant too.
class TextLocalizationComponent : public ComponentOf<TextLocalizationComponent, BaseLocalizationComponent> {
protected:
    void GetTextComponent() override;
    void SetTextToComponent(const std::string& str) override;

private:
    Ref<Text> _text;
};

using StyledTextLocalizationComponent = TextLocalizationComponent;

} // namespace twinspot
