/*
 * Counts a delay down frame by frame and then destroys the node it sits on; calling StartDestroy
 * while it counts begins the full delay again.
 */
#include "ui/results/DestroyTime.h"

#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"

namespace twinspot {

void DestroyTime::Awake() {
    if (_isPlayOnAwake) {
        StartDestroy();
    }
}

void DestroyTime::StartDestroy() {
    _counting = true;
    _left = _time;
}

void DestroyTime::Update() {
    if (!_counting) {
        return;
    }
    _left -= Time::DeltaTime();
    if (_left <= 0.0f) {
        _counting = false;
        Node::Destroy(&GetNode());
        _destroy.Invoke();
    }
}

} // namespace twinspot
