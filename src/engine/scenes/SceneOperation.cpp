#include "engine/scenes/SceneOperation.h"

namespace twinspot {

EventToken SceneOperation::AddCompletedListener(Listener listener) {
    if (_done) {
        listener(*this);
        return 0;
    }
    return _completed.Add(std::move(listener)).Release();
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
