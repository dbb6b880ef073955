#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"

namespace twinspot {

class Sprite;
class UiArt;

// The gameplay screens' palette and their art lookups (no art: plain colours).
namespace SceneArt {

inline constexpr Color BACKGROUND = Color::Rgb(28, 44, 74);
inline constexpr Color PANEL = Color::Rgb(244, 238, 226);
inline constexpr Color PANEL_DARK = Color::Rgb(46, 66, 104);
inline constexpr Color INK = Color::Rgb(52, 44, 40);
inline constexpr Color MARKER = Color::Rgb(72, 236, 104);
inline constexpr Color GOLD = Color::Rgb(255, 204, 64);
inline constexpr Color BACKDROP = Color::Rgb(0, 0, 0);

std::shared_ptr<Sprite> Get(UiArt* art, std::string_view name);

} // namespace SceneArt
} // namespace twinspot
