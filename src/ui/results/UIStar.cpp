/*
 * Switches a round star's two looks through one method that sets both nodes on every change; an
 * unset node is skipped.
 */
#include "ui/results/UIStar.h"

namespace twinspot {

void UIStar::TurnOff() { Show(false, false); }

void UIStar::SetActiveState() { Show(true, false); }

void UIStar::SetNotActiveState() { Show(false, true); }

void UIStar::Show(bool active, bool notActive) {
    if (Node* node = _activeState.Get()) {
        node->SetActive(active);
    }
    if (Node* node = _notActiveState.Get()) {
        node->SetActive(notActive);
    }
}

} // namespace twinspot
