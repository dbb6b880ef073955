#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace twinspot {

class Renderer;
class UiDrawList;

// Draws a frame's user-interface entries back to front: each entry's graphics within its clipping.
class UiRenderer {
public:
    static constexpr Color BACKGROUND{0.08f, 0.09f, 0.12f, 1.0f};

    static void Draw(Renderer& renderer, const UiDrawList& list, Color background = BACKGROUND);
    // What Draw would put on the screen, as a hash (see Renderer::BeginFingerprint); draws nothing.
    static std::uint64_t Fingerprint(Renderer& renderer, const UiDrawList& list, Color background = BACKGROUND);
};

} // namespace twinspot
