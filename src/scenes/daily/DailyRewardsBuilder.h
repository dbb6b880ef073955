#pragma once

namespace twinspot {

class Container;
class DailyRewardsSystem;
class Node;
class UiArt;

// The daily-reward window ("DailyRewardsWindow") over the canvas: a shade whose tap collects
// ("DailyRewardTapArea"), the week of seven cards, the vertical progress bar with its four milestones.
// The window is offered to the map's popups on every entry to the map.
namespace DailyRewardsBuilder {

DailyRewardsSystem* Build(Node& canvas, UiArt& art, Container& container);

} // namespace DailyRewardsBuilder
} // namespace twinspot
