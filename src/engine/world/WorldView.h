#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/world/DragCamera.h"

namespace twinspot {

// The world layer of a canvas: a node filling the screen under the user interface, whose content node
// holds the world's nodes at their world positions times pixelsPerUnit (canvas units per world unit).
// Every frame the drag camera glides on, takes the screen as its viewport (the view's height in world
// units is the node's height over pixelsPerUnit), and the content is moved so that the camera's position
// sits at the centre of the node; content children that lie wholly outside the view along x are switched
// off, so that only what can be seen is laid out and drawn. A drag over the node (or over a world node
// that takes no drag of its own) drags the camera, a release lets it glide, the wheel scrolls it; since
// these arrive through the event system, a screen or window above the map keeps them away.
class WorldView final : public ComponentOf<WorldView>, public IDragHandler, public IScrollHandler {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    WorldView() = default;

    void SetContent(Node* content) { _content = content; }
    Node* Content() const { return _content.Get(); }
    void SetPixelsPerUnit(float pixelsPerUnit);
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    DragCamera& Camera() { return _camera; }
    const DragCamera& Camera() const { return _camera; }

    // The camera's view for the node's current size and the screen: viewport, size, content placement and
    // the culling of the content's children. Runs every frame; callable at once after a camera move.
    void Place();

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data, float notches) override;

protected:
    void LateUpdate() override;

private:
    DragCamera _camera;
    Ref<Node> _content;
    float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
};

} // namespace twinspot
