#pragma once

#include <memory>

namespace twinspot {

// A shared pointer that does not own its object: for binding an object that something else owns (the
// engine's frame loop, a scene) into a container. It has a control block of its own (a deleter that does
// nothing), so weak pointers taken from it stay valid while any holder is alive. The owner must outlive
// every holder.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

} // namespace twinspot
