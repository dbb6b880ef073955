#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Raycaster.h"

namespace twinspot {

class Component;
class Input;
class Stage;

// Turns the frame's primary pointer and keys into calls on the user-interface components: press, release
// and click on the nearest pointer handler, drags on the nearest drag handler once the pointer has moved
// beyond the drag threshold (which cancels the click), the wheel on the nearest scroll handler, keys on
// the focused field. "Nearest" is the hit node or an ancestor, up to a blocking screen root.
class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    void Process(const Stage& stage, const Input& input);
    void Reset();
    // The component (a text field) that has the keyboard, or nullptr.
    Component* Focused() const { return _focus.Get(); }
    void SetFocus(Component* component);
    // True while a drag is going on.
    bool Dragging() const { return _dragging; }
    // The component a tap at a screen point goes to: the nearest pointer handler of the topmost hit,
    // else its nearest focus handler; nullptr when the tap reaches neither.
    static Component* TapTarget(const Stage& stage, Vector2 screen);

private:
    template <class Handler>
    static Component* FindHandler(Node* node);

    std::vector<RaycastHit> _hits;
    Ref<Component> _press;
    Ref<Component> _drag;
    Ref<Component> _focus;
    Ref<Node> _pressNode;
    Vector2 _pressPosition{};
    bool _pointerDown = false;
    bool _dragging = false;
};

} // namespace twinspot
