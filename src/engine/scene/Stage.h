#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace twinspot {

class Node;
class Component;

// The owner of the root nodes and the runner of the components' per-frame calls. One stage is current at
// a time (the application's, or a test's): constructing one makes it current until it is destroyed.
// Each frame: Starts of newly enabled components, Updates, LateUpdates, then the destroys requested
// during the frame.
class Stage {
public:
    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    static Stage& Current();
    static bool HasCurrent();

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
    Stage* _previous = nullptr;
};

} // namespace twinspot
