#pragma once

#include <memory>
#include <string>

#include "core/utils/Vector2.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace twinspot {

class Button;
class Image;
class Node;
class Sprite;

// The small building steps every scene builder uses: sizes and positions are in reference-resolution
// units (1080 x 1920).
namespace SceneKit {

inline constexpr Vector2 TOP{0.5f, 1.0f};
inline constexpr Vector2 BOTTOM{0.5f, 0.0f};
inline constexpr Vector2 CENTER{0.5f, 0.5f};
inline constexpr Vector2 LEFT{0.0f, 0.5f};
inline constexpr Vector2 RIGHT{1.0f, 0.5f};
inline constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
inline constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vector2 BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vector2 BOTTOM_RIGHT{1.0f, 0.0f};

// A child of a fixed size whose anchor and pivot are both `anchor`, at `position` from that anchor.
Node* Place(Node& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position = {});
// A child filling its parent, inset by the margins.
Node* Stretch(Node& parent, const std::string& name, float left = 0.0f, float bottom = 0.0f, float right = 0.0f,
              float top = 0.0f);
// An image of the colour (tinting the sprite when given; nine-sliced when the sprite has a border).
Image* Fill(Node& node, Color color, const std::shared_ptr<Sprite>& sprite = nullptr);
// A text that lets hits through.
Text* Label(Node& node, const std::string& text, float size, TextAlignment alignment, Color color = Color::White());
// A button: a filled panel with a caption child named "Caption" stretched over it, registered with the
// anchor registry under `name` so that scripts can click it.
Button* MakeButton(Node& parent, const std::string& name, const std::string& caption, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color, const std::shared_ptr<Sprite>& panel = nullptr,
                   float captionSize = 56.0f);

} // namespace SceneKit
} // namespace twinspot
