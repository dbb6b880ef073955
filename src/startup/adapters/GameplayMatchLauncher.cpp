/*
 * Forwards the match calls to the gameplay controller and the readiness question to the pictures
 * database, keeping no match state itself.
 */
#include "startup/adapters/GameplayMatchLauncher.h"

#include "core/di/Container.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/states/GameplayController.h"

namespace twinspot {

// Must run before the other methods, which dereference both pointers without a check; the shared
// pointers keep both objects alive.
void GameplayMatchLauncher::Inject(Container& container) {
    _controller = container.Resolve<GameplayController>();
    _database = container.Resolve<PicturesDatabase>();
}

bool GameplayMatchLauncher::PicturesReady() const {
    return _database->IsReady();
}

bool GameplayMatchLauncher::Load(std::int32_t level) {
    return _controller->Load(level);
}

void GameplayMatchLauncher::Begin() {
    _controller->Begin();
}

Event<const GameplayResult&>& GameplayMatchLauncher::Completed() {
    return _controller->Completed();
}

} // namespace twinspot
