/*
 * Turns pointer events into a press state, a click and a look. Pressing shrinks the node and
 * Release restores it, while LateUpdate picks the tint anew from the current state.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace twinspot {

bool Button::IsInteractable() const { return _interactable && CanvasGroup::InteractableAt(GetNode()); }

Graphic* Button::TargetGraphic() const {
    if (_target.WasSet()) {
        return _target.Get();
    }
    return GetNode().GetComponent<Graphic>();
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        _onClick.Invoke();
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    // A second press must not save the scale again: it would store the shrunk one, and Release
    // would leave the node small.
    if (!IsInteractable() || _pressed) {
        return;
    }
    _pressed = true;
    _scaleBeforePress = GetNode().LocalScale();
    GetNode().SetLocalScale(_scaleBeforePress * _pressScale);
}

void Button::OnPointerUp(const PointerEventData&) { Release(); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Release() {
    if (_pressed) {
        _pressed = false;
        GetNode().SetLocalScale(_scaleBeforePress);
    }
}

void Button::LateUpdate() {
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTint(!IsInteractable() ? _disabledColor : (_pressed ? _pressedColor : _normalColor));
    }
}

// Undoes the press and tint here, so that a disabled button does not keep them.
void Button::OnDisable() {
    Release();
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTint(_normalColor);
    }
}

} // namespace twinspot
