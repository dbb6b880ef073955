/*
 * Drives a component's lifecycle from its enabled flag and its node's activity, and keeps the
 * stage's registration in step with _live. Refresh handles waking and switching on or off;
 * RunDestroy ends the cycle for good.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {

Component::~Component() {
    if (_live && _node != nullptr) {
        _node->_stage->UnregisterBehaviour(this);
    }
}

EngineContext& Component::Engine() const { return _node->_stage->Context(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_node != nullptr) {
        Refresh();
    }
}

bool Component::IsActiveAndEnabled() const { return _live; }

void Component::Refresh() {
    if (_tornDown) {
        return;
    }
    if (_node->_activeInHierarchy && !_awoken) {
        _awoken = true;
        Awake();
    }
    // Evaluated after Awake, which may have disabled the component.
    const bool shouldLive = _enabled && _node->_activeInHierarchy;
    if (shouldLive && !_live) {
        // Set before OnEnable, so that disabling from within that call finds a live component and
        // shuts it down.
        _live = true;
        _node->_stage->RegisterBehaviour(this);
        if (!_started && !_queuedForStart) {
            _queuedForStart = true;
            _node->_stage->QueueStart(this);
        }
        OnEnable();
    } else if (!shouldLive && _live) {
        _live = false;
        _node->_stage->UnregisterBehaviour(this);
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (_tornDown) {
        return;
    }
    _destroying = true;
    // Set before the callbacks, so that Refresh does nothing if they toggle the component.
    _tornDown = true;
    if (_live) {
        _live = false;
        _node->_stage->UnregisterBehaviour(this);
        OnDisable();
    }
    if (_awoken) {
        OnDestroy();
    }
}

} // namespace twinspot
