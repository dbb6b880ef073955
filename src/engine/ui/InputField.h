#pragma once

#include <string>

#include "core/events/Event.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace twinspot {

// A one-line text field: a press gives it the keyboard, typed text is appended (filtered by the content
// type, up to the character limit), backspace removes the last character, return ends the edit. Shows
// its text (with a blinking caret while focused) in its text component, and the placeholder node while
// empty and not focused.
class InputField final : public ComponentOf<InputField>, public IFocusHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber
    };

    const std::string& GetText() const { return _text; }
    // Sets the text (filtered and limited like typing) and raises OnValueChanged when it changed.
    void SetText(const std::string& text);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }
    // 0 means no limit; counted in characters, not bytes.
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    void SetTextComponent(Text* text) { _textComponent = Ref<Text>(text); }
    void SetPlaceholder(Node* placeholder) { _placeholder = Ref<Node>(placeholder); }
    bool IsFocused() const { return _focused; }
    Event<const std::string&>::Sink OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>::Sink OnEndEdit() { return _onEndEdit; }

    void OnFocus() override;
    void OnBlur() override;
    void OnKeyboard(const Input& input) override;

protected:
    void LateUpdate() override;

private:
    bool Accepts(char32_t ch, const std::string& current) const;
    void Append(std::string_view utf8);

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Node> _placeholder;
    Fresh<bool> _focused;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
    Fresh<std::string> _shown;
};

} // namespace twinspot
