#pragma once

#include <string>

#include "core/events/Event.h"

namespace twinspot {

// A scene load or unload under way. A load's progress rises to 0.9 while its assets arrive and stays
// there while activation is held back (SetAllowSceneActivation(false)); activation builds the scene's
// nodes, then progress is 1 and the operation is done. Main thread only.
class SceneOperation {
public:
    using Listener = Delegate<void(SceneOperation&)>;

    static constexpr float READY_PROGRESS = 0.9f;

    explicit SceneOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Done without doing anything: no such scene, or it was already loaded (the reason is logged).
    bool Failed() const { return _failed; }

    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

    // Called once when done; at once (and an empty connection returned) when already done.
    Connection AddCompletedListener(Listener listener);

private:
    friend class SceneManager;

    void SetProgress(float progress) { _progress = progress; }
    void Complete(bool failed);

    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
    Event<SceneOperation&> _completed;
};

} // namespace twinspot
