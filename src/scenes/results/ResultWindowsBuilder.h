#pragma once

namespace twinspot {

class Container;
class MatchFailWindow;
class MatchWinWindow;
class Node;
class UINotEnoughEnergy;
class UiArt;

// The match's result windows and the energy window, each over the whole canvas and hidden. Components
// are injected from the container. art may be null (plain colours). Buttons scripts can click:
// "WinTapArea", "FailTapArea", "BuyEnergyButton", "CloseEnergyButton".
namespace ResultWindowsBuilder {

// Localisation keys of the windows' texts.
inline constexpr const char* WIN_HEADER_KEY = "match_win.header";
inline constexpr const char* FAIL_HEADER_KEY = "match_fail.header";
inline constexpr const char* FAIL_LEFT_HEADER_KEY = "match_fail.left_header";
inline constexpr const char* TAP_TO_CONTINUE_KEY = "match_win.tap_to_continue";
inline constexpr const char* ENERGY_HEADER_KEY = "not_enough_energy.header";

MatchWinWindow* BuildWinWindow(Node& canvas, UiArt* art, Container& container);
MatchFailWindow* BuildFailWindow(Node& canvas, UiArt* art, Container& container);
UINotEnoughEnergy* BuildNotEnoughEnergy(Node& canvas, UiArt* art, Container& container);

} // namespace ResultWindowsBuilder
} // namespace twinspot
