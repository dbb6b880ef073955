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
    // The zoom keys: '+' (also '=' and the keypad's plus) and '-' (also the keypad's minus).
    Plus = 43,
    Minus = 45,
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

// "escape", "return" (or "enter"), "backspace", "f11", "plus" (or "+"), "minus" (or "-"), "a", "7"...;
// KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The text a key types ("a" for A, " " for Space), empty for keys that type nothing.
std::string_view KeyText(KeyCode key);

} // namespace twinspot
