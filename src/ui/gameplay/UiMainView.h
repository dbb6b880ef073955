#pragma once

#include "engine/scene/Object.h"

namespace twinspot {

class Node;

// The gameplay screen's user-interface root: disabled until a round shows it.
class UiMainView {
public:
    // Takes the root and disables it.
    void Initialize(Node* canvas);
    void Show();
    void Hide();
    bool IsShown() const;

private:
    Ref<Node> _canvas;
};

} // namespace twinspot
