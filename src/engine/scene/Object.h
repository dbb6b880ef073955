#pragma once

#include <memory>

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

// A weak handle to a node or component: empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _life(target ? target->LifeHandle() : nullptr), _target(target) {} // NOLINT: implicit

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
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<Object*> _life;
    T* _target = nullptr;
};

} // namespace twinspot
