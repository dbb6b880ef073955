#pragma once

#include <string>
#include <vector>

namespace twinspot {

class Container;
class Scene;
class Stage;
class UiArt;

// The tournament's windows on a canvas of their own, above the map and the match: the standings window
// (opened by the map's tournament button), the finished period's results with the reward box (through the
// map's popups), and the reward tooltips of their rows. Buttons scripts can click: "TournamentCloseButton",
// "TournamentEndExitButton", "RewardBoxTapArea".
namespace TournamentBuilder {

inline constexpr const char* HEADER_KEY = "tournament.header";
inline constexpr const char* LOADING_KEY = "tournament.loading";
inline constexpr const char* CLOSE_KEY = "tournament.close";
inline constexpr const char* END_HEADER_KEY = "tournament_end.header";
inline constexpr const char* END_OWN_KEY = "tournament_end.your_place";
inline constexpr const char* END_EXIT_KEY = "tournament_end.continue";
inline constexpr const char* TAP_TO_OPEN_KEY = "tournament_reward.tap_to_open";
inline constexpr const char* TAP_TO_CLAIM_KEY = "tournament_reward.tap_to_claim";

std::vector<std::string> Sprites();
void Build(Stage& stage, Scene& scene, UiArt& art, Container& container);

} // namespace TournamentBuilder
} // namespace twinspot
