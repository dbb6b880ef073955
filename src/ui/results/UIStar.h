#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace twinspot {

// One round star of the round indicator: an active look (a lit star), a not-active look (an empty
// star), and the lit star's transform, where the completion overlay flies its star to.
class UIStar final : public ComponentOf<UIStar> {
public:
    void SetActiveState(Node* active) { _activeState = active; }
    void SetNotActiveState(Node* notActive) { _notActiveState = notActive; }
    void SetActiveStarTransform(Node* star) { _activeStarTransform = star; }
    Node* ActiveState() const { return _activeState.Get(); }
    Node* NotActiveState() const { return _notActiveState.Get(); }
    Node* StarTransform() const { return _activeStarTransform.Get(); }

    // Both looks hidden.
    void TurnOff();
    // Only the active look shown.
    void SetActiveState();
    // Only the not-active look shown.
    void SetNotActiveState();

private:
    void Show(bool active, bool notActive);

    Ref<Node> _activeState;
    Ref<Node> _notActiveState;
    Ref<Node> _activeStarTransform;
};

} // namespace twinspot
