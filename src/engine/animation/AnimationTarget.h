#pragma once

#include <stdexcept>

#include "engine/scene/Object.h"

namespace twinspot {

// The element an animation future moves, or an error (which the game loop logs for that tick) when it
// was destroyed while the animation ran.
template <class T>
T& RequireTarget(const Ref<T>& target) {
    T* alive = target.Get();
    if (alive == nullptr) {
        throw std::logic_error("animation target was destroyed");
    }
    return *alive;
}

} // namespace twinspot
