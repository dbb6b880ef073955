#pragma once

namespace twinspot {

class Container;
class Node;
class UIHudView;
class UiArt;

// The map's heads-up view: the energy panel with its bar, amount and countdown (top left), the coin
// balance (top right) and the play button ("HudPlayButton") at the bottom.
namespace HudBuilder {

UIHudView* Build(Node& canvas, UiArt& art, Container& container);

} // namespace HudBuilder
} // namespace twinspot
