#pragma once

namespace twinspot {

class Container;
class Scene;
class Stage;
class UiArt;

// The shop windows over every other screen: the booster overview, the booster shop, the coin shop and,
// above them, the desktop store's purchase window. Each listens for its open signal from the start.
namespace ShopBuilder {

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container);

} // namespace ShopBuilder
} // namespace twinspot
