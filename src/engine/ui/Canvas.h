#pragma once

#include "core/utils/Vector2.h"
#include "engine/scene/Component.h"

namespace twinspot {

class Stage;

// The root of a user-interface tree, or, with OverrideSorting, a subtree drawn in its own layer by
// SortingOrder (lifted above the rest, as the tutorial's highlights need). A root canvas covers the
// screen: its units are reference units (1080 x 1920 portrait) scaled by the screen height.
class Canvas final : public ComponentOf<Canvas> {
public:
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool IsRoot() const;
    // The drawn layer's order: a root's own order, an override's order, else the enclosing layer's.
    int EffectiveSortingOrder() const;

    // Places every root canvas of the stage over the current screen.
    static void FitRootsToScreen(const Stage& stage);
    // A viewport position (0..1 across the screen) in the canvas's own coordinates (origin at its
    // centre, reference units).
    Vector2 ViewportToCanvasPosition(Vector2 viewport) const;

protected:
    void Awake() override;

private:
    bool _overrideSorting = false;
    int _sortingOrder = 0;
};

} // namespace twinspot
