/*
 * Finds or creates the marker component of a screen's root: On looks at one node only, while Of
 * climbs the parents and passes over disabled markers.
 */
#include "engine/ui/ScreenRoot.h"

#include "engine/scene/Node.h"

namespace twinspot {

ScreenRoot& ScreenRoot::On(Node& node) {
    if (ScreenRoot* root = node.GetComponent<ScreenRoot>()) {
        return *root;
    }
    return *node.AddComponent<ScreenRoot>();
}

const ScreenRoot* ScreenRoot::Of(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const ScreenRoot* root = n->GetComponent<ScreenRoot>(); root != nullptr && root->Enabled()) {
            return root;
        }
    }
    return nullptr;
}

} // namespace twinspot
