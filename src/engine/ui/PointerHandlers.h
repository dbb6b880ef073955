#pragma once

#include "core/utils/Vector2.h"

namespace twinspot {

class Node;
class Input;

// What a pointer did, in screen pixels (origin bottom-left, y up).
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Node* pressNode = nullptr; // the node that was hit when the pointer went down
};

// Components that take presses and clicks. The event system sends them to the nearest such component
// on the hit node or its ancestors.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
    // The pointer went up over the same handler it went down on, without dragging.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Components that follow a drag (the pointer moved beyond the drag threshold while held).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Components that take the mouse wheel while the pointer is over them.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data, float notches) = 0;
};

// Components that take keyboard focus when clicked (text fields); the focused one gets the keys.
class IFocusHandler {
public:
    virtual ~IFocusHandler() = default;
    virtual void OnFocus() = 0;
    virtual void OnBlur() = 0;
    virtual void OnKeyboard(const Input& input) = 0;
};

} // namespace twinspot
