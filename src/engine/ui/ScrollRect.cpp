/*
 * Scrolls a content node by changing its anchored position, with the measuring done in the
 * viewport's local space. Drags, the wheel and the glide in LateUpdate go through MoveContent,
 * which drops locked axes, shifts and then clamps. The normalised setters limit their value
 * instead and call ShiftContent directly, whatever the axis flags say. ShiftContent alone writes
 * the position and raises the change event. Bounds are measured anew from the nodes at each call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/frame/EngineClock.h"

namespace twinspot {
namespace {

// Takes the node's world corners back through the inverse of the space's matrix, so a rotated node
// gives its enclosing box. A matrix without an inverse, such as one with zero scale, gives a
// default rectangle.
Rect BoundsIn(const Node& space, const Node& node) {
    Affine2D inverse;
    if (!space.WorldMatrix().TryInvert(inverse)) {
        return {};
    }
    const auto corners = node.GetWorldCorners();
    Vector2 min = inverse.Apply(corners[0].XY());
    Vector2 max = min;
    for (const auto& c : corners) {
        const Vector2 p = inverse.Apply(c.XY());
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::FromMinMax(min, max);
}

// Along one axis: 0 with the content's low end at the view's, 1 with its high end at the view's.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    // Content that fits has no range to divide by, so the position is just 0 or 1.
    if (range <= 0.0f) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // With a view from 0 to 500 and content 1500 high starting at -250, the range is 1000 and the
    // position 250 / 1000 = 0.25.
    return (viewMin - contentMin) / range;
}

// The move of the content along one axis that gives it the normalised position value (0 when it fits).
float OffsetFor(float value, float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    // The inverse of Normalized: it finds where the content's low end must be and subtracts where
    // it is. For value 1, a range of 1000 and content at -250, the move is 0 - 1000 + 250 = -750,
    // which puts the low end at -1000.
    return range <= 0.0f ? 0.0f : viewMin - std::clamp(value, 0.0f, 1.0f) * range - contentMin;
}

} // namespace

// A viewport that was set is not replaced by this node when its reference gives nullptr, so
// callers have to check the result.
Node* ScrollRect::Viewport() const { return _viewport.WasSet() ? _viewport.Get() : &GetNode(); }

Rect ScrollRect::ContentBounds() const {
    const Node* viewport = Viewport();
    const Node* content = Content();
    return viewport != nullptr && content != nullptr ? BoundsIn(*viewport, *content) : Rect{};
}

Rect ScrollRect::ViewBounds() const {
    const Node* viewport = Viewport();
    return viewport != nullptr ? viewport->GetRect() : Rect{};
}

float ScrollRect::VerticalNormalizedPosition() const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    return Normalized(view.y, view.height, content.y, content.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    ShiftContent({0.0f, OffsetFor(value, view.y, view.height, content.y, content.height)});
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    return Normalized(view.x, view.width, content.x, content.width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    ShiftContent({OffsetFor(value, view.x, view.width, content.x, content.width), 0.0f});
}

void ScrollRect::ShiftContent(Vector2 offset) {
    Node* content = Content();
    Node* viewport = Viewport();
    if (content == nullptr || viewport == nullptr || (offset.x == 0.0f && offset.y == 0.0f)) {
        return;
    }
    // Viewport space to the content's parent space.
    const Vector2 world = viewport->WorldMatrix().ApplyVector(offset);
    Affine2D parentInverse;
    // Content without a parent is moved in world space, through the identity matrix.
    const Affine2D parentWorld = content->Parent() != nullptr ? content->Parent()->WorldMatrix() : Affine2D{};
    if (!parentWorld.TryInvert(parentInverse)) {
        return;
    }
    const Vector2 local = parentInverse.ApplyVector(world);
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
    const Vector2 normalized = NormalizedPosition();
    if (!(normalized == _motion.lastNormalized)) {
        // Stored before the handlers run, so a handler that scrolls again is compared with the
        // value it was just given. The initial -1, -1 lies outside the normal range, so the first
        // real move is reported.
        _motion.lastNormalized = normalized;
        _onValueChanged.Invoke(normalized);
    }
}

Vector2 ScrollRect::BoundsCorrection() const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    Vector2 correction{};
    if (content.height <= view.height) {
        correction.y = view.YMax() - content.YMax(); // short content sits at the top
    } else if (content.y > view.y) {
        // A gap has opened below the content: with its low end at 40 and the view's at 0 the
        // correction is -40. Content larger than the view and in one piece cannot leave a gap at
        // both ends, so one branch per axis is enough.
        correction.y = view.y - content.y;
    } else if (content.YMax() < view.YMax()) {
        correction.y = view.YMax() - content.YMax();
    }
    if (content.width <= view.width) {
        correction.x = view.x - content.x; // narrow content sits at the left
    } else if (content.x > view.x) {
        correction.x = view.x - content.x;
    } else if (content.XMax() < view.XMax()) {
        correction.x = view.XMax() - content.XMax();
    }
    // A locked axis is left where the scene put it, even when that is out of bounds.
    if (!_horizontal) {
        correction.x = 0.0f;
    }
    if (!_vertical) {
        correction.y = 0.0f;
    }
    return correction;
}

void ScrollRect::ClampContent() { ShiftContent(BoundsCorrection()); }

void ScrollRect::MoveContent(Vector2 offset) {
    ShiftContent({_horizontal ? offset.x : 0.0f, _vertical ? offset.y : 0.0f});
    ClampContent();
}

bool ScrollRect::PointerInViewport(Vector2 screen, Vector2& local) const {
    const Node* viewport = Viewport();
    return viewport != nullptr && viewport->ScreenPointToLocalPoint(screen, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    _motion.dragMoved = {};
    // From the press point, so that the content keeps under the finger across the drag threshold.
    _motion.dragging = PointerInViewport(data.pressPosition, _motion.lastPointerLocal);
    // Taking hold of the content ends a glide still under way. If the press point could not be
    // mapped, dragging stays false and OnDrag ignores the whole gesture.
    _motion.velocity = {};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    Vector2 local;
    if (!_motion.dragging || !PointerInViewport(data.position, local)) {
        return;
    }
    const Vector2 delta = local - _motion.lastPointerLocal;
    _motion.lastPointerLocal = local;
    // Summed because several drag events can arrive in one frame; LateUpdate turns the sum into a
    // velocity. It holds the pointer's movement, not what was left of it after clamping.
    _motion.dragMoved = _motion.dragMoved + delta;
    MoveContent(delta);
}

// The velocity is kept, and LateUpdate glides on from it.
void ScrollRect::OnEndDrag(const PointerEventData&) { _motion.dragging = false; }

void ScrollRect::OnScroll(const PointerEventData&, float notches) {
    _motion.velocity = {};
    // Turning the wheel away from the user shows what is above.
    MoveContent({0.0f, -notches * _scrollSensitivity});
}

void ScrollRect::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (_motion.dragging) {
        if (dt > 0.0f) {
            // Smoothed velocity of the drag, for the glide after release.
            const Vector2 frameVelocity = _motion.dragMoved * (1.0f / dt);
            // Half old, half new: a steady 800 units per second from rest gives 400, 600, 700.
            // Holding the pointer still halves the velocity each frame, so a pause before release
            // shortens the glide or removes it.
            _motion.velocity = _motion.velocity * 0.5f + frameVelocity * 0.5f;
        }
        _motion.dragMoved = {};
        return;
    }
    if (!_inertia || (_motion.velocity.x == 0.0f && _motion.velocity.y == 0.0f) || dt <= 0.0f) {
        return;
    }
    // Measured around the move, since clamping may allow less than the velocity asks for.
    const Vector2 before = ContentBounds().Min();
    MoveContent(_motion.velocity * dt);
    const Vector2 moved = ContentBounds().Min() - before;
    // Raising the rate to dt makes the decay independent of the frame rate: at the default 0.135,
    // 1000 units per second become 135 after one second, however many frames that took.
    _motion.velocity = _motion.velocity * std::pow(_decelerationRate, dt);
    // Stop at an edge and when slow enough.
    if (std::fabs(moved.x) < 1e-3f && std::fabs(moved.y) < 1e-3f) {
        // Both axes must have stood still; movement along one of them keeps the glide going.
        _motion.velocity = {};
    }
    // Decay by a factor only approaches zero, so below 1 unit per second the glide is ended here.
    if (std::sqrt(_motion.velocity.x * _motion.velocity.x + _motion.velocity.y * _motion.velocity.y) < 1.0f) {
        _motion.velocity = {};
    }
}

} // namespace twinspot
