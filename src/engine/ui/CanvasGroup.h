#pragma once

#include "engine/scene/Component.h"

namespace twinspot {

class Node;

// Fades a subtree (its alpha multiplies the graphics' alpha) and decides whether the subtree receives
// pointer hits (BlocksRaycasts) and whether its controls react (Interactable).
class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // When set, the groups above this one have no effect on its subtree.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // Whether the groups above and on node let its controls react.
    static bool InteractableAt(const Node& node);

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParentGroups = false;
};

} // namespace twinspot
