#pragma once

#include <memory>

#include "core/di/Container.h"
#include "engine/behaviours/DisposableBehaviour.h"

namespace twinspot {

// The container of one scene, owned by a node of that scene: its services live while the scene is
// loaded and are disposed when it unloads. Its parent is the application container.
class SceneContext final : public ComponentOf<SceneContext, DisposableBehaviour> {
public:
    SceneContext() = default;
    // A copy made by Instantiate gets no container: a scene has one context.
    SceneContext(const SceneContext& other) : ComponentOf(other) {}

    void Create(Container& parent);
    Container& Get() const { return *_container; }
    bool HasContainer() const { return _container != nullptr; }

    void Dispose() override;

private:
    std::unique_ptr<Container> _container;
};

} // namespace twinspot
