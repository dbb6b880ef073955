#pragma once

#include <string>

#include "core/utils/Vector2.h"
#include "engine/math/Color.h"

namespace twinspot {

class AudioManager;
class Button;
class Image;
class Node;
class StyledTextLocalizationComponentWithParameters;
class Text;
class TextLocalizationComponent;
class UiArt;

// The building steps the settings windows share; sizes in reference-resolution units.
namespace SettingsKit {

inline constexpr Color INK = Color::Rgb(52, 44, 40);
inline constexpr Color PANEL = Color::Rgb(244, 238, 226);
inline constexpr Color SHADE = Color::Rgb(8, 14, 30);
inline constexpr Color ON = Color::Rgb(84, 178, 96);
inline constexpr Color OFF = Color::Rgb(150, 150, 156);

struct Frame {
    Node* root = nullptr;
    Image* backdrop = nullptr;
    Node* panel = nullptr;
};

// A window over the whole canvas: the dimming backdrop (which takes the presses meant for what lies
// under it) and a centred panel with a localised header and a close button named closeName.
Frame MakeFrame(Node& canvas, UiArt& art, const std::string& name, const char* headerKey, Vector2 panelSize,
                const std::string& closeName, Button*& close);

// A text filled from its localisation key; the key is set so that it works on a live or an inactive node.
TextLocalizationComponent* Localised(Node& parent, const std::string& name, const char* key, Vector2 anchor,
                                     Vector2 box, Vector2 position, float size, Color color = INK);
// The same with arguments ("{0}", ...).
StyledTextLocalizationComponentWithParameters* LocalisedWithArguments(Node& parent, const std::string& name,
                                                                      const char* key, Vector2 anchor, Vector2 box,
                                                                      Vector2 position, float size, Color color = INK);

// A button (registered under name for scripts) whose caption is localised.
Button* LocalisedButton(Node& parent, UiArt& art, const std::string& name, const char* key, Vector2 anchor,
                        Vector2 size, Vector2 position, const char* sprite = "button_blue", float captionSize = 52.0f);

struct Switch {
    Button* button = nullptr;
    Node* on = nullptr;
    Node* off = nullptr;
};

// A row: the localised label on the left, the on/off switch (named name) on the right.
Switch SwitchRow(Node& panel, UiArt& art, const std::string& name, const char* labelKey, Vector2 position,
                 AudioManager* audio);

} // namespace SettingsKit
} // namespace twinspot
