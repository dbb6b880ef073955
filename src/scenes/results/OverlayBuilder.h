#pragma once

namespace twinspot {

class Container;
class Node;
class UICompleteView;
class UiArt;
class UiMiddleScreen;

// The screens that frame a picture and a match: the curtains over the whole canvas and the completion
// overlay over the picture area. Components are injected from the container. art may be null (plain
// colours). Node names: "Curtains", "LeftCurtain", "RightCurtain", "CurtainsBlocker", "CompleteView",
// "Back", "Top", "Bottom", "Right", "Left", "Circle", "Like", "FlyingStar".
namespace OverlayBuilder {

UiMiddleScreen* BuildCurtains(Node& canvas, UiArt* art, Container& container);
// The overlay covers area; its flying star starts at the area's centre and lands on the current star of
// the round indicator of the same screen (no star flies when the screen has none).
UICompleteView* BuildCompleteView(Node& area, UiArt* art, Container& container);

} // namespace OverlayBuilder
} // namespace twinspot
