#pragma once

#include "core/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace twinspot {

// A control that raises OnClick when pressed and released over it. While pressed, its target graphic
// (the node's own graphic unless set) is tinted with the pressed colour and the node shrinks by
// PressScale; a control that is not interactable (itself or through a group) is tinted with the
// disabled colour and does not click.
class Button final : public ComponentOf<Button>, public IPointerHandler {
public:
    Event<>::Sink OnClick() { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable and inside interactable groups.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _target = Ref<Graphic>(graphic); }
    void SetPressedColor(Color color) { _pressedColor = color; }
    void SetDisabledColor(Color color) { _disabledColor = color; }
    float PressScale() const { return _pressScale; }
    void SetPressScale(float scale) { _pressScale = scale; }
    // Clicks as if the pointer had pressed and released it (when interactable).
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Release();

    Event<> _onClick;
    bool _interactable = true;
    Ref<Graphic> _target;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float _pressScale = 0.95f;
    Fresh<bool> _pressed;
    Fresh<Vector3> _scaleBeforePress; // set by each press
};

} // namespace twinspot
