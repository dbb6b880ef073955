/*
 * Connects pointer events and the frame loop to a drag camera and shows the result by moving a
 * content node. Events only change the camera; LateUpdate advances it and then calls Place, which
 * sizes the view, shifts the content and switches children on or off.
 */
#include "engine/world/WorldView.h"

#include <cmath>

#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"

namespace twinspot {

void WorldView::SetPixelsPerUnit(float pixelsPerUnit) {
    if (pixelsPerUnit > 0.0f) {
        _pixelsPerUnit = pixelsPerUnit;
    }
}

void WorldView::Place() {
    const Vector2 size = GetNode().Size();
    const Screen& screen = Engine().GetScreen();
    if (size.y > 0.0f) {
        // A node 1920 high at 100 pixels per unit gives a half height of 9.6 world units.
        _camera.Camera().SetOrthographicSize(size.y / _pixelsPerUnit * 0.5f);
    }
    _camera.Camera().SetViewportSize({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    Node* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 camera = _camera.Position();
    // The content moves opposite to the camera: camera x 3 at 100 pixels per unit puts it at -300.
    content->SetAnchoredPosition(camera * -_pixelsPerUnit);
    // Children are laid out around their own position (their pivot) with their size: visible while their
    // span along x meets the view's.
    const float halfView = size.x * 0.5f;
    const float centre = camera.x * _pixelsPerUnit;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        Node* child = content->Child(i);
        const float halfChild = child->Size().x * 0.5f * std::abs(child->LocalScale().x);
        // For a view 1080 wide and an unscaled child 200 wide, the child shows up to 540 + 100 =
        // 640 from the centre.
        const bool visible = std::abs(child->AnchoredPosition().x - centre) <= halfView + halfChild;
        if (child->ActiveSelf() != visible) {
            child->SetActive(visible);
        }
    }
}

void WorldView::LateUpdate() {
    _camera.Update(Time::UnscaledDeltaTime());
    Place();
}

void WorldView::OnBeginDrag(const PointerEventData& data) {
    // Starting at the press position makes the camera catch up with movement made before the drag
    // was recognised.
    _camera.BeginDrag(data.pressPosition);
    _camera.DragTo(data.position);
}

void WorldView::OnDrag(const PointerEventData& data) { _camera.DragTo(data.position); }

void WorldView::OnEndDrag(const PointerEventData& data) {
    _camera.DragTo(data.position);
    _camera.EndDrag();
}

void WorldView::OnScroll(const PointerEventData&, float notches) { _camera.Scroll(notches); }

} // namespace twinspot
