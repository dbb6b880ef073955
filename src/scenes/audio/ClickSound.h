#pragma once

namespace twinspot {

class AudioManager;
class Button;

namespace ClickSound {

// The sound of a switch; buttons that open, close or confirm make the default click ("OpenClick").
inline constexpr const char* SWITCH_SOUND = "tick";

// The button plays sound through audio when clicked (the default click when sound is null).
void Add(Button& button, AudioManager* audio, const char* sound = nullptr);

} // namespace ClickSound
} // namespace twinspot
