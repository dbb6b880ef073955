/*
 * Passes each call on to one of two shared objects and keeps no state of its own. Inject or the
 * two-argument constructor has to supply both before the other methods run, since those go
 * straight through the pointers.
 */
#include "progression/levels/GameplayMatchLauncher.h"

#include "core/di/Container.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/states/GameplayController.h"

namespace twinspot {

void GameplayMatchLauncher::Inject(Container& container) {
    _gameplay = container.Resolve<GameplayController>();
    _database = container.Resolve<PicturesDatabase>();
}

bool GameplayMatchLauncher::PicturesReady() const { return _database->IsReady(); }

bool GameplayMatchLauncher::Load(std::int32_t level) { return _gameplay->Load(level); }

void GameplayMatchLauncher::Begin() { _gameplay->Begin(); }

Event<const GameplayResult&>::Sink GameplayMatchLauncher::Completed() { return _gameplay->Completed(); }

} // namespace twinspot
