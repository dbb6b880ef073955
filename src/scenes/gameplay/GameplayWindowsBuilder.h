#pragma once

namespace twinspot {

class Container;
class Node;
class UIExitWindow;
class UIMissClicksWindow;
class UiArt;

// The windows of the gameplay screen: the exit confirmation and the miss-click window with its penalty
// and no-tries panels, over a dimming backdrop.
namespace GameplayWindowsBuilder {

UIExitWindow* BuildExitWindow(Node& parent, UiArt* art, Container& container);
UIMissClicksWindow* BuildMissClicksWindow(Node& parent, UiArt* art, Container& container);

} // namespace GameplayWindowsBuilder
} // namespace twinspot
