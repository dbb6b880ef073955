#pragma once

namespace twinspot {

class Container;
class FindPlayersWindow;
class Node;
class UiArt;

// The find-players window over the whole screen: the round, the pictures and differences of the round,
// the player's card and the rivals' cards below it.
// Node names: "FindPlayersWindow", "PlayerItems", "OpponentItems".
namespace FindPlayersWindowBuilder {

FindPlayersWindow* Build(Node& parent, UiArt* art, Container& container);

} // namespace FindPlayersWindowBuilder
} // namespace twinspot
