#pragma once

#include <cstddef>
#include <memory>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Object.h"

namespace twinspot {

class EngineContext;
class Node;
class Stage;

// Behaviour attached to a node. The engine calls, in this order: Awake when the component first finds
// its node active, OnEnable whenever it becomes enabled and active, Start before its first Update,
// Update and LateUpdate once per frame while enabled and active, OnDisable when it stops being so, and
// OnDestroy when it (or its node) is destroyed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node& GetNode() const { return *_node; }
    // The engine (input, screen, audio) of the stage this component's node belongs to.
    EngineContext& Engine() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return _destroying; }

    // A copy of this component's settings, not yet attached; Instantiate uses it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Redirects references into a cloned subtree to the copies (called on the copy).
    virtual void RemapReferences(const CloneMap& map) { static_cast<void>(map); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Stage;

    // Brings the engine's view in line with enabled and the node's activity: wakes, enables or disables.
    void Refresh();
    void RunDestroy();

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // OnEnable called and OnDisable not yet
    bool _started = false;
    bool _queuedForStart = false;
    bool _destroying = false; // destruction requested
    bool _tornDown = false; // OnDisable and OnDestroy done
    std::size_t _behaviourSlot = 0;
};

// Implements Clone for a component type from its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace twinspot
