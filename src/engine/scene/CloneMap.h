#pragma once

#include <unordered_map>

#include "engine/scene/Object.h"

namespace twinspot {

// Pairs the objects of a cloned subtree with their copies, so that references inside the subtree point
// into the copy while references to the outside stay as they were.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

    template <class T>
    T* Map(T* original) const {
        if (original == nullptr) {
            return nullptr;
        }
        const auto it = _map.find(original);
        return it == _map.end() ? original : dynamic_cast<T*>(it->second);
    }

    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

} // namespace twinspot
