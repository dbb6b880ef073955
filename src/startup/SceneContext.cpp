/*
 * Create opens a child container with its futures scope and publishes it to the engine; Dispose
 * undoes this once.
 */
#include "startup/SceneContext.h"

#include "engine/frame/EngineContext.h"

namespace twinspot {

void SceneContext::Create(Container& parent) {
    _container = std::make_unique<Container>(&parent);
    _futures.emplace(*_container);
    Engine().SetSceneContainer(_container.get());
}

void SceneContext::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_container) {
        // Cleared just when it is still ours, so another context's container stays in place.
        if (Engine().SceneContainer() == _container.get()) {
            Engine().SetSceneContainer(nullptr);
        }
        // The scope refers to the container, so it ends first.
        _futures.reset();
        _container->Dispose();
        _container.reset();
    }
    DisposableBehaviour::Dispose();
}

} // namespace twinspot
