#pragma once

#include <string>

#include "core/utils/Vector2.h"

namespace twinspot {

class Node;
class PopupRewardElement;
class UiArt;

// A reward of a popup (daily reward, advertisement, tournament prize): the icon above its count, with the
// game's icon for each reward kind.
namespace RewardElementBuilder {

PopupRewardElement* Build(Node& parent, UiArt& art, const std::string& name, Vector2 anchor, Vector2 position,
                          float size = 200.0f);

} // namespace RewardElementBuilder
} // namespace twinspot
