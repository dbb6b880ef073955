#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace twinspot {

class Component;
class EngineContext;
class Node;

// The owner of the root nodes and the runner of the components' per-frame calls. Each engine context has
// one; its nodes and components reach that context (input, screen, audio) through it. Each frame:
// Starts of newly enabled components, Updates, LateUpdates, then the destroys requested during the frame.
class Stage {
public:
    explicit Stage(EngineContext& context);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    // The engine this stage belongs to.
    EngineContext& Context() const { return _context; }

    Node* CreateRoot(std::string name);
    std::size_t RootCount() const { return _roots.size(); }
    Node* Root(std::size_t index) const { return _roots[index].get(); }

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    // One whole frame of component calls.
    void RunFrame();

    void ScheduleDestroy(Node* node);
    void ScheduleDestroy(Component* component);

private:
    friend class Node;
    friend class Component;

    void RegisterBehaviour(Component* component);
    void UnregisterBehaviour(Component* component);
    void QueueStart(Component* component);
    void Compact();
    void DestroyNow(Node* node);
    void DestroyNow(Component* component);

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Component*> _behaviours;
    std::size_t _holes = 0;
    int _passDepth = 0;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Node>> _destroyNodes;
    std::vector<Ref<Component>> _destroyComponents;
    EngineContext& _context;
};

} // namespace twinspot
