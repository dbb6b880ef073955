#pragma once

#include "engine/scene/Component.h"

namespace twinspot {

// Marks the root node of a screen or a window: the nodes below it belong to it (the scene dump names
// this node's name as their window).
class ScreenRoot final : public ComponentOf<ScreenRoot> {
public:
    // The node's own ScreenRoot, added when it has none.
    static ScreenRoot& On(Node& node);
    // The nearest screen or window root at or above node (an enabled ScreenRoot), or nullptr.
    static const ScreenRoot* Of(const Node& node);
};

} // namespace twinspot
