#pragma once

#include <vector>

#include "core/utils/Vector2.h"

namespace twinspot {

class Node;
class Graphic;
class Stage;

struct RaycastHit {
    Node* node = nullptr;
    Graphic* graphic = nullptr; // none for a blocking screen root hit where it draws nothing
    explicit operator bool() const { return node != nullptr; }
};

// Pointer hits on the user interface: graphics that are raycast targets, enabled, on active nodes,
// inside their clipping, whose groups let hits through, and whose rectangle holds the point. A blocking
// screen root (ScreenRoot) is hit itself inside its blocked area, and nothing under it is.
class Raycaster {
public:
    // Every hit under a screen point (pixels, origin bottom-left), topmost first, down to the first
    // blocking root. Reuses out's storage.
    static void RaycastAll(const Stage& stage, Vector2 screen, std::vector<RaycastHit>& out);
    // The topmost hit, or an empty one.
    static RaycastHit Raycast(const Stage& stage, Vector2 screen);
};

} // namespace twinspot
