#pragma once

#include <memory>
#include <utility>

#include "engine/scene/CloneMap.h"

namespace twinspot {

// Base of everything that lives in the node tree (nodes and components). Each object carries a small
// shared life marker so that weak references (Ref) can tell whether it still exists.
class Object {
public:
    Object() : _life(std::make_shared<Object*>(this)) {}
    // A copy is a new object with its own life; used when a tree is cloned.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_life = nullptr; }

    const std::shared_ptr<Object*>& LifeHandle() const { return _life; }

private:
    std::shared_ptr<Object*> _life;
};

// A weak handle to a node or component: empty once its target has been destroyed. A Ref that is part
// of a component copied by Node::Instantiate is pointed into the copy when its target was copied too.
template <class T>
class Ref {
public:
    Ref() { CloneMap::Note(this, &RemapInto); }
    Ref(T* target) // NOLINT: implicit
        : _life(target ? target->LifeHandle() : nullptr), _target(target), _cast(target ? &CastFrom : nullptr) {
        CloneMap::Note(this, &RemapInto);
    }
    Ref(const Ref& other) : _life(other._life), _target(other._target), _cast(other._cast) {
        CloneMap::Note(this, &RemapInto);
    }
    Ref(Ref&& other) noexcept
        : _life(std::move(other._life)), _target(std::exchange(other._target, nullptr)),
          _cast(std::exchange(other._cast, nullptr)) {
        CloneMap::Note(this, &RemapInto);
    }
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref() { CloneMap::Forget(this); }

    T* Get() const { return _life && *_life ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True for a handle that was given a target, whether or not the target still exists.
    bool WasSet() const { return _life != nullptr; }
    void Reset() {
        _life.reset();
        _target = nullptr;
        _cast = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    // Made where T is complete (the constructor from a pointer), so that a copy can be remapped in code
    // that only sees T declared.
    static T* CastFrom(Object* object) { return static_cast<T*>(object); }

    static void RemapInto(void* ref, const CloneMap& map) {
        auto& self = *static_cast<Ref*>(ref);
        Object* original = self._life ? *self._life : nullptr;
        Object* copy = original != nullptr ? map.CopyOf(original) : nullptr;
        if (copy != nullptr) {
            self._life = copy->LifeHandle();
            self._target = self._cast(copy);
        }
    }

    std::shared_ptr<Object*> _life;
    T* _target = nullptr;
    T* (*_cast)(Object*) = nullptr;
};

} // namespace twinspot
