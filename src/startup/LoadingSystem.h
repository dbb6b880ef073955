#pragma once

#include "core/events/Connection.h"
#include "core/events/Event.h"

namespace twinspot {

class Scene;
class SceneManager;

// Reports the scenes as they come: logs every loaded scene and every change of the active scene, and
// raises SceneChanged with the new active scene (null when none is). The scene manager must outlive it.
class LoadingSystem {
public:
    explicit LoadingSystem(SceneManager& scenes);

    Event<Scene*>::Sink SceneChanged() { return _sceneChanged; }

private:
    void OnSceneLoaded(Scene& scene);
    void OnActiveSceneChanged(Scene* previous, Scene* next);

    Event<Scene*> _sceneChanged;
    ConnectionList _connections;
};

} // namespace twinspot
