/*
 * Walks from a node towards the root to decide whether controls there may react: a
 * non-interactable enabled group answers no, even one that ignores its parents; running out of
 * groups answers yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace twinspot {

bool CanvasGroup::InteractableAt(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const CanvasGroup* group = n->GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
            if (!group->_interactable) {
                return false;
            }
            if (group->_ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

} // namespace twinspot
