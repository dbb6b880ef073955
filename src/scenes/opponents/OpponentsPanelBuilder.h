#pragma once

namespace twinspot {

class Container;
class Node;
class OpponentsHoldersUi;
class UiArt;

// The opponents panel in the top-left corner of the gameplay screen, with its entry templates for the
// player and for a bot.
namespace OpponentsPanelBuilder {

inline constexpr float PLAYER_HOLDER_HEIGHT = 80.0f;
inline constexpr float BOT_HOLDER_HEIGHT = 68.0f;

OpponentsHoldersUi* Build(Node& parent, UiArt* art, Container& container);

} // namespace OpponentsPanelBuilder
} // namespace twinspot
