#pragma once

#include <cstddef>
#include <memory>

#include "engine/scene/Fresh.h"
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
    // A copy takes the enabled flag; the engine's bookkeeping starts anew.
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node& GetNode() const { return *_node; }
    // The engine (input, screen, audio) of the stage this component's node belongs to.
    EngineContext& Engine() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return _destroying; }

    // A copy of this component, not yet attached; Instantiate uses it.
    virtual std::unique_ptr<Component> Clone() const = 0;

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

    Fresh<Node*> _node;
    bool _enabled = true;
    Fresh<bool> _awoken;
    Fresh<bool> _live; // OnEnable called and OnDisable not yet
    Fresh<bool> _started;
    Fresh<bool> _queuedForStart;
    Fresh<bool> _destroying; // destruction requested
    Fresh<bool> _tornDown; // OnDisable and OnDestroy done
    Fresh<std::size_t> _behaviourSlot;
};

// Implements Clone for a component type with the compiler's copy: members marked Fresh start anew, and
// Instantiate points the copy's Refs into the cloned subtree.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace twinspot
