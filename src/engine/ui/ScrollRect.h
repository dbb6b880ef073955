#pragma once

#include "core/events/Event.h"
#include "core/utils/Vector2.h"
#include "engine/math/Rect.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerHandlers.h"

namespace twinspot {

// A scroll view: dragging (or the wheel) moves the content node inside the viewport node (this node
// unless set), kept within bounds so that the content covers the viewport; on release the content glides
// on and slows down. Normalised positions run from 0 (bottom, left) to 1 (top, right).
class ScrollRect final : public ComponentOf<ScrollRect>, public IDragHandler, public IScrollHandler {
public:
    static constexpr float DEFAULT_DECELERATION_RATE = 0.135f;
    static constexpr float DEFAULT_SCROLL_SENSITIVITY = 60.0f;

    Node* Content() const { return _content.Get(); }
    void SetContent(Node* content) { _content = Ref<Node>(content); }
    Node* Viewport() const;
    void SetViewport(Node* viewport) { _viewport = Ref<Node>(viewport); }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }
    Vector2 Velocity() const { return _motion.velocity; }
    void StopMovement() { _motion.velocity = {}; }
    Event<Vector2>::Sink OnValueChanged() { return _onValueChanged; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

    // The content's and the viewport's rectangles in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Moves the content by an offset in the viewport's space, then keeps it within bounds.
    void MoveContent(Vector2 offset);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data, float notches) override;

protected:
    void LateUpdate() override;

private:
    bool PointerInViewport(Vector2 screen, Vector2& local) const;
    // Moves the content by an offset in viewport space without any bounds.
    void ShiftContent(Vector2 offset);
    // The offset that brings the content back within bounds.
    Vector2 BoundsCorrection() const;
    void ClampContent();

    Ref<Node> _content;
    Ref<Node> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    float _decelerationRate = DEFAULT_DECELERATION_RATE;
    float _scrollSensitivity = DEFAULT_SCROLL_SENSITIVITY;
    Event<Vector2> _onValueChanged;

    // The drag and glide under way and the last position reported.
    struct Motion {
        bool dragging = false;
        Vector2 lastPointerLocal{};
        Vector2 velocity{};
        Vector2 dragMoved{};
        Vector2 lastNormalized{-1.0f, -1.0f};
    };
    Fresh<Motion> _motion;
};

} // namespace twinspot
