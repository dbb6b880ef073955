/*
 * Translates key names to key codes and key codes to the text they type. Names are matched without
 * regard to case: single letters and digits map directly to their character code, and longer names
 * and signs are looked up.
 */
#include "engine/frame/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace twinspot {
namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Several names may share a key. The size is written out, so adding a row without raising it fails
// to compile.
constexpr std::array<NamedKey, 29> NAMED_KEYS{{
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"plus", KeyCode::Plus},
    {"+", KeyCode::Plus},
    {"minus", KeyCode::Minus},
    {"-", KeyCode::Minus},
    {"delete", KeyCode::Delete},
    {"left", KeyCode::Left},
    {"right", KeyCode::Right},
    {"up", KeyCode::Up},
    {"down", KeyCode::Down},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},
    {"f4", KeyCode::F4},
    {"f5", KeyCode::F5},
    {"f6", KeyCode::F6},
    {"f7", KeyCode::F7},
    {"f8", KeyCode::F8},
    {"f9", KeyCode::F9},
    {"f10", KeyCode::F10},
}};

} // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    for (auto& ch : lower) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (lower.size() == 1 && (std::isalnum(static_cast<unsigned char>(lower[0])) != 0)) {
        // "A" has become 'a' by now, whose character code is the key's value.
        return static_cast<KeyCode>(lower[0]);
    }
    if (lower == "f11") {
        return KeyCode::F11;
    }
    if (lower == "f12") {
        return KeyCode::F12;
    }
    for (const auto& named : NAMED_KEYS) {
        if (named.name == lower) {
            return named.key;
        }
    }
    return KeyCode::None;
}

std::string_view KeyText(KeyCode key) {
    // Static storage keeps the returned views valid after the call. Index 0 is the space, 1 to 10
    // are the digits and 11 to 36 the letters, so '7' is at 8 and 'c' at 13.
    static constexpr std::string_view PRINTABLE = " 0123456789abcdefghijklmnopqrstuvwxyz";
    const int code = static_cast<int>(key);
    if (code == ' ') {
        return PRINTABLE.substr(0, 1);
    }
    if (code >= '0' && code <= '9') {
        return PRINTABLE.substr(static_cast<std::size_t>(1 + code - '0'), 1);
    }
    if (code >= 'a' && code <= 'z') {
        return PRINTABLE.substr(static_cast<std::size_t>(11 + code - 'a'), 1);
    }
    return {};
}

} // namespace twinspot
