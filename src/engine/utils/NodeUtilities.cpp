/*
 * Small free helpers over scene nodes and UI controls: clearing a node's children, reading numbers
 * from input fields, centring a scroll target and converting screen to canvas positions. They keep
 * no state of their own, so each call works from its arguments alone.
 */
#include "engine/utils/NodeUtilities.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace twinspot {

void TransformExtensions::DestroyAllChildren(Node& node) {
    // Indexing upwards relies on destruction being deferred to the end of the frame: the child
    // list does not shrink during the loop, so no child is skipped.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node::Destroy(node.Child(i));
    }
}

int UiExtensions::GetIntValue(const InputField& field) {
    const std::string& text = field.GetText();
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12a", " 12", an empty field or a
    // number too large for int gives 0.
    return ec == std::errc{} && ptr == text.data() + text.size() ? value : 0;
}

float UiExtensions::GetFloatValue(const InputField& field) {
    const std::string& text = field.GetText();
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size() ? value : 0.0f;
}

void UiExtensions::ScrollToCenter(ScrollRect& scrollRect, const Node& target) {
    const Node* viewport = scrollRect.Viewport();
    if (viewport == nullptr || scrollRect.Content() == nullptr) {
        return;
    }
    Vector2 targetCentre;
    if (!viewport->ScreenPointToLocalPoint(target.TransformPoint(target.GetRect().Center()), targetCentre)) {
        return;
    }
    const Rect content = scrollRect.ContentBounds();
    const Rect view = scrollRect.ViewBounds();
    const float range = content.height - view.height;
    // Content no taller than the view has nothing to scroll, and the division below needs a
    // positive range.
    if (range <= 0.0f) {
        return;
    }
    // Moving the content by (view centre - target centre) brings the target to the middle.
    const float contentY = content.y + (view.Center().y - targetCentre.y);
    // With a view from -200 to 200, content from -600 to 400 and a target at -200, contentY is
    // -400 and the position (-200 + 400) / 600, about 0.33.
    scrollRect.SetVerticalNormalizedPosition((view.y - contentY) / range);
}

Vector2 CanvasPositioningExtensions::ScreenToCanvasPosition(const Canvas& canvas, Vector2 screenPosition) {
    const Screen& screen = canvas.Engine().GetScreen();
    const Vector2 viewport{screenPosition.x / static_cast<float>(screen.Width()),
                           screenPosition.y / static_cast<float>(screen.Height())};
    return canvas.ViewportToCanvasPosition(viewport);
}

} // namespace twinspot
