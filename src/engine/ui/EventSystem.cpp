/*
 * Turns one frame of input into handler calls. A press stores which components own the gesture,
 * and later frames send to those rather than to whatever is under the pointer by then. Steps run
 * in the order press, drag start, drag move, release, wheel, keys, so a press and release within
 * one frame still gives a click. Targets come from a raycast followed by a walk up the ancestors.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/frame/EngineContext.h"
#include "engine/frame/Input.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScreenRoot.h"

namespace twinspot {

void EventSystem::Reset() { *this = EventSystem{}; }

template <class Handler>
Component* EventSystem::FindHandler(Node* node) {
    // A node's own components are tried before its blocking check, so handlers on a blocking root
    // still receive events while those on its ancestors do not. A null node, meaning nothing was
    // hit, gives nullptr.
    for (Node* n = node; n != nullptr; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr) {
                return c;
            }
        }
        // What lies under a blocking root, its ancestors included, gets nothing.
        if (const ScreenRoot* root = n->GetComponent<ScreenRoot>();
            root != nullptr && root->Enabled() && root->GetBlocking() != ScreenRoot::Blocking::None) {
            return nullptr;
        }
    }
    return nullptr;
}

Component* EventSystem::TapTarget(const Stage& stage, Vector2 screen) {
    Node* hit = Raycaster::Raycast(stage, screen).node;
    if (Component* press = FindHandler<IPointerHandler>(hit)) {
        return press;
    }
    return FindHandler<IFocusHandler>(hit);
}

// Focus is cleared before OnBlur runs, so a handler that calls SetFocus(nullptr) from there
// returns early instead of blurring twice. Setting the component that already has focus raises
// nothing.
void EventSystem::SetFocus(Component* component) {
    if (_focus.Get() == component) {
        return;
    }
    if (auto* old = dynamic_cast<IFocusHandler*>(_focus.Get())) {
        _focus.Reset();
        old->OnBlur();
    }
    _focus = Ref<Component>(component);
    if (auto* now = dynamic_cast<IFocusHandler*>(component)) {
        now->OnFocus();
    }
}

void EventSystem::Process(const Stage& stage, const Input& input) {
    const Vector2 position = input.PointerPosition();
    // Starts with the press point and node of the earlier press; the button-down branch below
    // overwrites both when a new press begins.
    PointerEventData data{position, _pressPosition, input.PointerDelta(), _pressNode.Get()};

    if (input.GetMouseButtonDown(0)) {
        Raycaster::RaycastAll(stage, position, _hits);
        Node* hitNode = _hits.empty() ? nullptr : _hits.front().node;
        _pressNode = Ref<Node>(hitNode);
        _pressPosition = position;
        _pointerDown = true;
        _dragging = false;
        data.pressPosition = position;
        data.pressNode = hitNode;
        // Press, drag and focus owners are looked up separately, so a button inside a scrolling
        // list can own the press while the list owns the drag.
        _press = Ref<Component>(FindHandler<IPointerHandler>(hitNode));
        _drag = Ref<Component>(FindHandler<IDragHandler>(hitNode));
        Component* focus = FindHandler<IFocusHandler>(hitNode);
        // Runs on presses that hit no focus handler too, which takes the keyboard away from the
        // focused field.
        SetFocus(focus);
        if (auto* handler = dynamic_cast<IPointerHandler*>(_press.Get())) {
            handler->OnPointerDown(data);
        }
    }

    if (_pointerDown && !_dragging && _drag.IsAlive()) {
        const Vector2 moved = position - _pressPosition;
        // The threshold grows with the screen scale but stays at 10 pixels or more: scale 0.5
        // gives 10, scale 1.5 gives 30.
        const float threshold = DRAG_THRESHOLD * std::max(1.0f, stage.Context().GetScreen().ScaleFactor() * 2.0f);
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > threshold) {
            _dragging = true;
            // A drag takes the gesture: the pressed control is released without a click.
            if (auto* handler = dynamic_cast<IPointerHandler*>(_press.Get()); handler != nullptr && _press != _drag) {
                handler->OnPointerUp(data);
                _press.Reset();
            }
            // When one component owns both press and drag, it keeps its press and gets OnPointerUp
            // after OnEndDrag on release.
            if (auto* dragger = dynamic_cast<IDragHandler*>(_drag.Get())) {
                dragger->OnBeginDrag(data);
            }
        }
    }
    if (_dragging && !(input.PointerDelta() == Vector2{})) {
        if (auto* dragger = dynamic_cast<IDragHandler*>(_drag.Get())) {
            dragger->OnDrag(data);
        }
    }

    if (input.GetMouseButtonUp(0) && _pointerDown) {
        _pointerDown = false;
        if (_dragging) {
            if (auto* dragger = dynamic_cast<IDragHandler*>(_drag.Get())) {
                dragger->OnEndDrag(data);
            }
        }
        if (auto* handler = dynamic_cast<IPointerHandler*>(_press.Get())) {
            Component* pressed = _press.Get();
            handler->OnPointerUp(data);
            if (!_dragging) {
                // The hit test is repeated after OnPointerUp, so a control that is no longer hit
                // by then gets no click.
                Raycaster::RaycastAll(stage, position, _hits);
                Node* hitNode = _hits.empty() ? nullptr : _hits.front().node;
                if (FindHandler<IPointerHandler>(hitNode) == pressed) {
                    handler->OnPointerClick(data);
                }
            }
        }
        _press.Reset();
        _drag.Reset();
        // Cleared last because the release steps above still read it to choose between ending a
        // drag and clicking.
        _dragging = false;
    }

    if (input.MouseScrollDelta().y != 0.0f) {
        Raycaster::RaycastAll(stage, position, _hits);
        Node* hitNode = _hits.empty() ? nullptr : _hits.front().node;
        if (auto* scroller = dynamic_cast<IScrollHandler*>(FindHandler<IScrollHandler>(hitNode))) {
            scroller->OnScroll(data, input.MouseScrollDelta().y);
        }
    }

    // Read from _focus after the pointer steps, so a field focused by this frame's press already
    // gets this frame's keys.
    if (auto* focused = dynamic_cast<IFocusHandler*>(_focus.Get())) {
        focused->OnKeyboard(input);
    }
}

} // namespace twinspot
