/*
 * Ties a future to the game loop through a weak reference, so waiting futures do not keep the loop
 * alive. Registering needs a live loop and throws without one; unregistering skips a loop that is
 * gone.
 */
#include "core/flow/GameLoopFuture.h"

#include "core/di/Container.h"

#include <stdexcept>

namespace twinspot {

void GameLoopFuture::Inject(Container& container) {
    _gameLoopService = container.Resolve<GameLoopService>();
}

bool GameLoopFuture::Reuse() {
    DisposableObject::Reuse();
    return Future::Reuse();
}

void GameLoopFuture::RegisterWithLoop() {
    const auto loop = _gameLoopService.lock();
    if (!loop) {
        throw std::logic_error("GameLoopFuture: no game loop service to wait on");
    }
    // Shares ownership with the future itself: the loop keeps it alive while it is registered.
    loop->Register(
        std::shared_ptr<IGameLoopListener>(shared_from_this(), static_cast<IUpdateListener*>(this)));
    _registered = true;
}

void GameLoopFuture::UnregisterFromLoop() {
    if (!_registered) {
        return;
    }
    // Cleared before the loop is called, so a repeated call stops at the check above.
    _registered = false;
    if (const auto loop = _gameLoopService.lock()) {
        loop->Unregister(*this);
    }
}

} // namespace twinspot
