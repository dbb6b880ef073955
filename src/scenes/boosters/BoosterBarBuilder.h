#pragma once

namespace twinspot {

class Container;
class Node;
class UICompassTip;
class UIGameplay;
class UIZoomTip;
class UiAimTip;
class UiArt;

// The booster bar under the pictures of the gameplay screen: the aim, compass and zoom buttons with
// their amount and price badges and shine, and the templates of the aims, the compass highlight, the
// trail and the pinch hint. Components are injected from the container. art may be null (plain
// colours). Buttons scripts can click: "AimButton", "CompassButton", "ZoomButton".
namespace BoosterBarBuilder {

struct Bar {
    Node* root = nullptr;
    UiAimTip* aim = nullptr;
    UICompassTip* compass = nullptr;
    UIZoomTip* zoom = nullptr;
};

Bar Build(Node& screenRoot, UIGameplay& gameplay, UiArt* art, Container& container);

} // namespace BoosterBarBuilder
} // namespace twinspot
