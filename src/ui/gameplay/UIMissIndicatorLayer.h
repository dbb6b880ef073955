#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "gameplay/states/screens/IMissIndicators.h"

namespace twinspot {

class Node;

// The layer of the gameplay screen where counted misses show: a new indicator from the template under
// each miss.
class UIMissIndicatorLayer final : public ComponentOf<UIMissIndicatorLayer>, public IMissIndicators {
public:
    // template: an inactive node with a UIMissingIndicator.
    void SetTemplate(Node* indicatorTemplate) { _template = indicatorTemplate; }
    void ShowIndicator(Vector2 screenPosition) override;

private:
    Ref<Node> _template;
};

} // namespace twinspot
