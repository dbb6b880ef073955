#pragma once

#include <string>
#include <vector>

namespace twinspot {

class Stage;
class UiArt;
class UIConnectionErrorView;

// The connection-error view: a canvas of its own, drawn over every scene and living as long as the
// application (an error can come on the loading screen, on the map or in a match). Hidden until shown.
namespace ConnectionErrorViewBuilder {

inline constexpr int SORTING_ORDER = 1000;

std::vector<std::string> Sprites();
UIConnectionErrorView* Build(Stage& stage, UiArt& art);

} // namespace ConnectionErrorViewBuilder
} // namespace twinspot
