#pragma once

#include "core/utils/Vector2.h"

namespace twinspot {

class Canvas;
class InputField;
class Node;
class ScrollRect;

namespace TransformExtensions {
// Destroys every direct child of the node (at the end of the frame, like every destroy).
void DestroyAllChildren(Node& node);
} // namespace TransformExtensions

namespace UiExtensions {
// The field's text as an integer or a float; 0 when it does not parse.
int GetIntValue(const InputField& field);
float GetFloatValue(const InputField& field);
// Scrolls a vertical scroll view so that the target comes to the middle of its viewport; the
// normalised position is kept within [0, 1] (never below 0).
void ScrollToCenter(ScrollRect& scrollRect, const Node& target);
} // namespace UiExtensions

namespace CanvasPositioningExtensions {
// A screen position (pixels, origin bottom-left) divided by the screen size, mapped onto the canvas:
// canvas coordinates with the origin at its centre.
Vector2 ScreenToCanvasPosition(const Canvas& canvas, Vector2 screenPosition);
} // namespace CanvasPositioningExtensions

} // namespace twinspot
