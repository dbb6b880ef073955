/*
 * Keeps the root nodes and runs component callbacks in passes over one flat list of behaviours.
 * While a pass runs, _passDepth is above zero and unregistering only empties a slot; Compact
 * closes the gaps once no pass is running. Starts and destructions wait in queues of weak Refs, so
 * an entry whose target has gone by the time its queue is worked through is skipped.
 */
#include "engine/scene/Stage.h"

#include <exception>
#include <typeinfo>

#include "core/log/Log.h"
#include "core/types/TypeName.h"
#include "engine/scene/Node.h"

namespace twinspot {
namespace {

// A std::exception from a callback ends here as a log entry naming the callback and the
// component's type, so the pass goes on with the next component.
template <class Call>
void Guarded(Component& component, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Stage", std::string(what) + " of " + ShortName(typeid(component)) + " failed: " + e.what());
    }
}

} // namespace

Stage::Stage(EngineContext& context) : _context(context) {
    _behaviours.reserve(256);
    _startQueue.reserve(64);
}

Stage::~Stage() {
    // All roots are torn down before the first is freed, so callbacks can still reach nodes under
    // other roots. The size is read again on each step, which covers roots added meanwhile.
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        _roots[i]->TearDown();
    }
    _roots.clear();
}

Node* Stage::CreateRoot(std::string name) {
    auto node = std::make_unique<Node>(std::move(name), *this);
    Node* raw = node.get();
    _roots.push_back(std::move(node));
    // The root is already in _roots when its activation runs. It has no parent, so the parent
    // counts as active.
    raw->RefreshActive(true);
    return raw;
}

void Stage::RegisterBehaviour(Component* component) {
    component->_behaviourSlot = _behaviours.size();
    _behaviours.push_back(component);
}

void Stage::UnregisterBehaviour(Component* component) {
    const std::size_t slot = component->_behaviourSlot;
    // The slot is emptied, not erased, so the indices of a running pass stay valid. The check
    // passes over a component whose stored slot no longer holds it.
    if (slot < _behaviours.size() && _behaviours[slot] == component) {
        _behaviours[slot] = nullptr;
        ++_holes;
    }
    if (_passDepth == 0) {
        Compact();
    }
}

void Stage::Compact() {
    if (_holes == 0 || _passDepth > 0) {
        return;
    }
    // The order is kept: [a, null, c] becomes [a, c], and the stored slot of c changes from 2 to
    // 1.
    std::size_t out = 0;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        if (Component* c = _behaviours[i]) {
            c->_behaviourSlot = out;
            _behaviours[out++] = c;
        }
    }
    _behaviours.resize(out);
    _holes = 0;
}

void Stage::QueueStart(Component* component) { _startQueue.emplace_back(component); }

void Stage::RunStarts() {
    ++_passDepth;
    // Components queued by a Start are reached by this same loop.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].Get();
        if (c == nullptr) {
            continue;
        }
        c->_queuedForStart = false;
        if (c->_live && !c->_started) {
            // Set before the call, so a Start that throws is not repeated and the component still
            // gets its updates.
            c->_started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    }
    _startQueue.clear();
    --_passDepth;
    Compact();
}

void Stage::RunUpdates() {
    ++_passDepth;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Component* c = _behaviours[i];
        // A component registered during the pass is reached too, but is held back if its Start has
        // not run.
        if (c != nullptr && c->_started) {
            Guarded(*c, "Update", [c] { c->Update(); });
        }
    }
    --_passDepth;
    Compact();
}

void Stage::RunLateUpdates() {
    ++_passDepth;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Component* c = _behaviours[i];
        if (c != nullptr && c->_started) {
            Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
    --_passDepth;
    Compact();
}

void Stage::RunFrame() {
    RunStarts();
    RunUpdates();
    RunLateUpdates();
    FlushDestroyed();
}

void Stage::ScheduleDestroy(Node* node) {
    if (node == nullptr || node->_destroying) {
        return;
    }
    // The flag keeps a second request from queuing the node twice.
    node->_destroying = true;
    _destroyNodes.emplace_back(node);
}

void Stage::ScheduleDestroy(Component* component) {
    if (component == nullptr || component->_destroying) {
        return;
    }
    component->_destroying = true;
    _destroyComponents.emplace_back(component);
}

void Stage::FlushDestroyed() {
    // Index loops: an OnDestroy may ask for more destruction, which is carried out in the same flush.
    for (std::size_t i = 0; i < _destroyComponents.size(); ++i) {
        if (Component* c = _destroyComponents[i].Get()) {
            DestroyNow(c);
        }
    }
    _destroyComponents.clear();
    for (std::size_t i = 0; i < _destroyNodes.size(); ++i) {
        // When a parent and its child are both queued and the parent goes first, the child is
        // freed with it and its Ref gives null here.
        if (Node* n = _destroyNodes[i].Get()) {
            DestroyNow(n);
        }
    }
    _destroyNodes.clear();
}

void Stage::DestroyNow(Node* node) {
    // The callbacks run while the node still hangs in the tree; only then is ownership taken from
    // its owner and the subtree freed.
    node->TearDown();
    auto owned = node->DetachFromOwner();
    owned.reset();
}

void Stage::DestroyNow(Component* component) {
    // The list is searched after the callbacks, since they may change it. Erasing the entry frees
    // the component.
    component->RunDestroy();
    auto& list = component->_node->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            list.erase(it);
            break;
        }
    }
}

} // namespace twinspot
