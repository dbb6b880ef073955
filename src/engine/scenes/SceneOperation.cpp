/*
 * Ends a scene operation once: the flags are set before the listeners run, so a listener added
 * during a callback runs at once.
 */
#include "engine/scenes/SceneOperation.h"

namespace twinspot {

Connection SceneOperation::AddCompletedListener(Listener listener) {
    if (_done) {
        listener(*this);
        return {};
    }
    return _completed.Add(std::move(listener));
}

void SceneOperation::Complete(bool failed) {
    if (_done) {
        return;
    }
    _done = true;
    _failed = failed;
    _progress = 1.0f;
    _completed.Invoke(*this);
    _completed.Clear();
}

} // namespace twinspot
