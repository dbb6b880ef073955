/*
 * Fetches the text element of its own node and writes strings to it, skipping the write without
 * one.
 */
#include "ui/localisation/TextLocalizationComponent.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace twinspot {

void TextLocalizationComponent::GetTextComponent() { _text = GetNode().GetComponent<Text>(); }

void TextLocalizationComponent::SetTextToComponent(const std::string& str) {
    if (Text* text = _text.Get()) {
        text->SetText(str);
    }
}

} // namespace twinspot
