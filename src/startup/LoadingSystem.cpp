/*
 * Passes scene manager events on: the constructor subscribes both handlers and keeps their
 * connections, and a change of active scene is logged, then raised as this object's own event.
 */
#include "startup/LoadingSystem.h"

#include "core/log/Log.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace twinspot {

LoadingSystem::LoadingSystem(SceneManager& scenes) {
    _connections.Add(scenes.OnSceneLoaded().Add(this, &LoadingSystem::OnSceneLoaded));
    _connections.Add(scenes.OnActiveSceneChanged().Add(this, &LoadingSystem::OnActiveSceneChanged));
}

void LoadingSystem::OnSceneLoaded(Scene& scene) { Log::Info("LoadingSystem", "Scene loaded: " + scene.Name()); }

void LoadingSystem::OnActiveSceneChanged(Scene* previous, Scene* next) {
    Log::Info("LoadingSystem", "Active scene changed from " + (previous != nullptr ? previous->Name() : std::string("none")) +
                                   " to " + (next != nullptr ? next->Name() : std::string("none")));
    // Raised after the log line; a null next is passed on as it is.
    _sceneChanged.Invoke(next);
}

} // namespace twinspot
