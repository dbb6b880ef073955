#pragma once

namespace twinspot {

class Container;
class Scene;
class Stage;
class UiArt;

// The tutorial's pieces in the main scene: its veils and input blockers above every screen, the bubble and
// arrow templates, the anchors the lessons find the other screens' elements by, and the manager itself.
// Built after the other screens, whose nodes it looks up by name.
namespace TutorialBuilder {

// Drawing orders: the veils above every window, the blockers above what the lessons lift.
inline constexpr int VEIL_ORDER = 90;
inline constexpr int BLOCKER_ORDER = 2000;

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container);

} // namespace TutorialBuilder
} // namespace twinspot
