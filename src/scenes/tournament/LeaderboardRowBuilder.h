#pragma once

#include <string>

namespace twinspot {

class LeaderboardElement;
class Node;
class TooltipsService;
class UiArt;

// The pieces the tournament windows share: the row of a competitor and the reward tooltip.
namespace LeaderboardRowBuilder {

inline constexpr float ROW_WIDTH = 880.0f;
inline constexpr float ROW_HEIGHT = 140.0f;

// A row under parent (anchored at the parent's top), hidden; the reward icon's tap shows the tooltip.
LeaderboardElement* Build(Node& parent, UiArt& art, const std::string& name, TooltipsService* tooltips,
                          Node* tooltipContent);

// The tooltip service over the canvas with its two frames, and the reward tooltip's content template
// (under templates, hidden). Returns the service; content receives the template.
TooltipsService* BuildTooltips(Node& canvas, Node& templates, UiArt& art, Node*& content);

} // namespace LeaderboardRowBuilder
} // namespace twinspot
