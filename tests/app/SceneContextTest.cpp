/*
 * Follows a scene's container from creation to the destruction of its node. While the scene lives,
 * its engine reports that container and new pooled futures are injected from it; afterwards the
 * application's container takes over again. Each container binds an Owner with a different name,
 * and a probe future records which one it was given.
 */
#include "startup/SceneContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/futures/Future.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"

namespace twinspot {
namespace {

struct Owner {
    std::string name;
};

// Remembers which container made it.
class OwnerProbe final : public Future {
public:
    void Inject(Container& container) { owner = container.Resolve<Owner>()->name; }
    std::string owner;

protected:
    void OnRun() override {}
    void OnComplete() override {}
};

TEST(SceneContextTest, WhileItLivesItsContainerServesItsEngineAndMakesTheNewPooledFutures) {
    Container application;
    application.BindInstance<Owner>(std::make_shared<Owner>(Owner{"application"}));
    // Empties the pool so that the probe taken below is newly made and injected, not a leftover of
    // another test.
    FuturePool::Free();
    FuturePool::ContainerScope lent(application);
    EngineContext engine;
    EngineContext other;
    Node* node = engine.GetStage().CreateRoot("MainContext");
    auto* context = node->AddComponent<SceneContext>();
    EXPECT_EQ(engine.SceneContainer(), nullptr);

    context->Create(application);
    context->Get().BindInstance<Owner>(std::make_shared<Owner>(Owner{"scene"}));
    EXPECT_EQ(engine.SceneContainer(), &context->Get());
    EXPECT_EQ(other.SceneContainer(), nullptr) << "another engine has no scene loaded";
    EXPECT_EQ(FuturePool::Take<OwnerProbe>()->owner, "scene");

    Node::Destroy(node);
    // Destroying the node is completed by this flush, so the checks on the scene's end come after
    // it.
    engine.GetStage().FlushDestroyed();
    EXPECT_EQ(engine.SceneContainer(), nullptr) << "the scene went";
    EXPECT_EQ(FuturePool::Take<OwnerProbe>()->owner, "application");
    FuturePool::Free();
}

} // namespace
} // namespace twinspot
