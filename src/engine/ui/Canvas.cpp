/*
 * Sizes root canvases to the screen and finds the sorting order that applies to a canvas. Roots
 * are fitted on Awake, and again whenever FitRootsToScreen is called.
 */
#include "engine/ui/Canvas.h"

#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

void FitToScreen(Node& node, const Screen& screen) {
    const float scale = screen.ScaleFactor();
    // Dividing by the scale gives the size in canvas units, and the node's scale brings it back to
    // pixels: at scale 0.5 a 540 x 960 screen is 1080 x 1920 units.
    const Vector2 size{static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale};
    node.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta(size);
    node.SetLocalScale(Vector3(scale, scale, 1.0f));
    node.SetLocalRotation(0.0f);
    // The pivot sits at the screen's centre: size / 2 canvas units, scaled.
    node.SetAnchoredPosition({static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f});
}

} // namespace

bool Canvas::IsRoot() const { return GetNode().Parent() == nullptr; }

int Canvas::EffectiveSortingOrder() const {
    if (IsRoot() || _overrideSorting) {
        return _sortingOrder;
    }
    // Plain nested canvases are passed over; the nearest ancestor that overrides sorting, or the
    // root, decides.
    for (const Node* n = GetNode().Parent(); n != nullptr; n = n->Parent()) {
        if (const Canvas* c = n->GetComponent<Canvas>(); c != nullptr && (c->IsRoot() || c->_overrideSorting)) {
            return c->_sortingOrder;
        }
    }
    return _sortingOrder;
}

void Canvas::FitRootsToScreen(const Stage& stage) {
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        Node* root = stage.Root(i);
        if (root->GetComponent<Canvas>() != nullptr) {
            FitToScreen(*root, stage.Context().GetScreen());
        }
    }
}

Vector2 Canvas::ViewportToCanvasPosition(Vector2 viewport) const {
    const Vector2 size = GetNode().Size();
    // Viewport (1, 0.5) on a 1080 x 1920 canvas gives (540, 0), the middle of the right edge.
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

void Canvas::Awake() {
    if (IsRoot()) {
        FitToScreen(GetNode(), Engine().GetScreen());
    }
}

} // namespace twinspot
