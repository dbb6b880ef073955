/*
 * Holds a field's text as UTF-8 and edits it at the end only. Typing and SetText share Append, so
 * both obey the same filter and limit. Focus comes from the event system, which calls OnFocus,
 * OnKeyboard and OnBlur, while LateUpdate copies the result into the text component with its
 * caret.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"

namespace twinspot {
namespace {

// Length in bytes of the UTF-8 sequence starting with lead.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    return 4;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
std::size_t CountCharacters(const std::string& s) {
    std::size_t count = 0;
    for (const char c : s) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Removes trailing continuation bytes up to and including the lead byte, so a multi-byte character
// goes as a whole. An empty string is left alone.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const auto last = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((last & 0xC0) != 0x80) {
            return;
        }
    }
}

} // namespace

bool InputField::Accepts(char32_t ch, const std::string& current) const {
    // Control characters, line breaks and tabs among them, are refused for all content types.
    if (ch < 0x20) {
        return false;
    }
    switch (_contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        return (ch >= '0' && ch <= '9') || (ch == '-' && current.empty());
    case ContentType::DecimalNumber:
        return (ch >= '0' && ch <= '9') || (ch == '-' && current.empty()) ||
               (ch == '.' && current.find('.') == std::string::npos);
    }
    return false;
}

void InputField::Append(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Clamped to the bytes left, so a sequence cut off at the end of the input is not read
        // past it.
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const char32_t first = static_cast<unsigned char>(utf8[i]);
        const bool limited = _characterLimit > 0 && CountCharacters(_text) >= static_cast<std::size_t>(_characterLimit);
        if (!limited && Accepts(len == 1 ? first : 0x100, _text)) {
            _text.append(utf8.substr(i, len));
        }
        i += len;
    }
}

void InputField::SetText(const std::string& text) {
    const std::string before = _text;
    // Cleared before appending so that the rules for a leading minus and a single point start from
    // an empty field.
    _text.clear();
    Append(text);
    if (_text != before) {
        _onValueChanged.Invoke(_text);
    }
}

void InputField::OnFocus() { _focused = true; }

void InputField::OnBlur() {
    // The flag makes OnEndEdit fire once per edit, even if OnBlur is called again.
    if (_focused) {
        _focused = false;
        _onEndEdit.Invoke(_text);
    }
}

void InputField::OnKeyboard(const Input& input) {
    if (!_focused) {
        return;
    }
    bool changed = false;
    if (!input.InputString().empty()) {
        const std::size_t before = _text.size();
        Append(input.InputString());
        // Append can only lengthen the text, so comparing sizes is enough to detect a change.
        changed = _text.size() != before;
    }
    if (input.GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
        PopCharacter(_text);
        changed = true;
    }
    if (changed) {
        _onValueChanged.Invoke(_text);
    }
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) {
        // Goes through the event system, which calls OnBlur here and so raises OnEndEdit, after
        // any OnValueChanged of this frame.
        Engine().GetEventSystem().SetFocus(nullptr);
    }
}

void InputField::LateUpdate() {
    if (Text* text = _textComponent.Get()) {
        // The caret shows during the first half of each second.
        const bool caretOn = _focused && std::fmod(Time::RealtimeSinceStartup(), 1.0) < 0.5;
        const std::size_t wanted = _text.size() + (caretOn ? 1 : 0);
        // Updates the text component only when the text or caret differs from what was last shown.
        // With "ab", the caret turning off changes the wanted size from 3 to 2.
        if (_shown.size() != wanted || _shown.compare(0, _text.size(), _text) != 0) {
            _shown.assign(_text);
            if (caretOn) {
                _shown.push_back('|');
            }
            text->SetText(_shown);
        }
    }
    if (Node* placeholder = _placeholder.Get()) {
        placeholder->SetActive(_text.empty() && !_focused);
    }
}

} // namespace twinspot
