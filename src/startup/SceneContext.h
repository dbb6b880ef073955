#pragma once

#include <memory>
#include <optional>

#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"

namespace twinspot {

// The container of one scene, owned by a node of that scene: its services live while the scene is
// loaded and are disposed when it unloads. Its parent is the application container. While it lives it
// is the scene container of its stage's engine (where late scene objects find their services) and the
// container that injects new pooled futures.
class SceneContext final : public ComponentOf<SceneContext, DisposableBehaviour> {
public:
    SceneContext() = default;

    void Create(Container& parent);
    Container& Get() const { return *_container; }
    bool HasContainer() const { return _container != nullptr; }

    void Dispose() override;

private:
    Fresh<std::unique_ptr<Container>> _container;
    Fresh<std::optional<FuturePool::ContainerScope>> _futures;
};

} // namespace twinspot
