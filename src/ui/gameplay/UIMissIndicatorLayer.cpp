/*
 * Copies a template node under this layer at each reported position, and does nothing without a
 * template.
 */
#include "ui/gameplay/UIMissIndicatorLayer.h"

#include "engine/scene/Node.h"

namespace twinspot {

void UIMissIndicatorLayer::ShowIndicator(Vector2 screenPosition) {
    const Node* indicatorTemplate = _template.Get();
    if (indicatorTemplate == nullptr) {
        return;
    }
    Node* indicator = Node::Instantiate(*indicatorTemplate, &GetNode());
    // The template is kept inactive, so its copy must be switched on.
    indicator->SetActive(true);
    indicator->SetPosition(Vector3(screenPosition.x, screenPosition.y, 0.0f));
}

} // namespace twinspot
