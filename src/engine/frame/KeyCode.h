#pragma once

#include <string_view>

namespace twinspot {

// Keys the game and the scripts name. Letters and digits use their lower-case character codes.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Left = 256,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::F12) + 1;

// "escape", "return" (or "enter"), "backspace", "f11", "a", "7"...; KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The text a key types ("a" for A, " " for Space), empty for keys that type nothing.
std::string_view KeyText(KeyCode key);

} // namespace twinspot
