#pragma once

#include "engine/scene/Component.h"

namespace twinspot {

class Node;

// Marks the root node of a screen or a window: the nodes below it belong to it (the scene dump names
// this node's name as their window). A blocking root keeps pointer events from what is drawn under it:
// a press, a release or the wheel inside its area (Area: the node's rectangle, within its clipping; Window:
// anywhere on the window) hits the root itself when nothing of its own above it is hit, so that no handler
// beneath receives it, whether or not one of its children handles it.
class ScreenRoot final : public ComponentOf<ScreenRoot> {
public:
    enum class Blocking {
        None,
        Area,
        Window
    };

    Blocking GetBlocking() const { return _blocking; }
    void SetBlocking(Blocking blocking) { _blocking = blocking; }

    // The node's own ScreenRoot, added when it has none.
    static ScreenRoot& On(Node& node);
    // The nearest screen or window root at or above node (an enabled ScreenRoot), or nullptr.
    static const ScreenRoot* Of(const Node& node);

private:
    Blocking _blocking = Blocking::None;
};

} // namespace twinspot
