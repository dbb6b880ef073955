#pragma once

namespace twinspot {

class Container;
class Node;
class UiArt;

// The player's badge on the map ("ProfileBadge", under the energy panel): his avatar ("ProfileBadgeAvatar") and
// name ("ProfileBadgeName") as UIProfileInfoHandler keeps them. Built only when the container holds the player's
// information.
namespace ProfileBadgeBuilder {

void Build(Node& mapCanvas, UiArt& art, Container& container);

} // namespace ProfileBadgeBuilder
} // namespace twinspot
