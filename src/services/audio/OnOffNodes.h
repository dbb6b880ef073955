#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

namespace twinspot {

// The two objects of a settings switch: one shown while the setting is on, the other while it is off.
class OnOffNodes {
public:
    void Set(Node* on, Node* off) {
        _on = on;
        _off = off;
    }
    void Show(bool on) const {
        if (Node* node = _on.Get()) {
            node->SetActive(on);
        }
        if (Node* node = _off.Get()) {
            node->SetActive(!on);
        }
    }

private:
    Ref<Node> _on;
    Ref<Node> _off;
};

} // namespace twinspot
