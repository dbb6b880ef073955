#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace twinspot {

// A full-screen dimming image under a lesson's lifted elements. It remembers that the player tapped it:
// IsClicked turns true on a tap and false whenever the veil is enabled or ResetClick is called.
class TutorialVeil final : public ComponentOf<TutorialVeil>, public IPointerHandler {
public:
    bool IsClicked() const { return _isClicked; }
    void ResetClick() { _isClicked = false; }

    void OnPointerDown(const PointerEventData&) override {}
    void OnPointerUp(const PointerEventData&) override {}
    void OnPointerClick(const PointerEventData&) override { _isClicked = true; }

protected:
    void OnEnable() override { _isClicked = false; }

private:
    bool _isClicked = false;
};

} // namespace twinspot
