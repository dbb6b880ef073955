#pragma once

namespace twinspot {

class Container;
class Node;
class UiArt;

// The desktop's keys over the whole main scene (WindowKeys) and the map's quit confirmation they open.
// Buttons scripts can click: "QuitConfirmButton", "QuitCancelButton".
namespace DesktopKeysBuilder {

void Build(Node& canvas, UiArt& art, Container& container);

} // namespace DesktopKeysBuilder
} // namespace twinspot
