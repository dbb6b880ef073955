#pragma once

#include "core/futures/Future.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/GameLoopService.h"

#include <memory>

namespace twinspot {

class Container;

// Base of the futures that poll once per frame on the game loop's scaled-time pass: registered while
// they run, unregistered when they end. Disposing one only marks it disposed (the loop then drops it
// without calling it again); Reuse clears that mark before the future's own reset.
class GameLoopFuture : public Future, public DisposableObject, public IUpdateListener {
public:
    // Takes the game loop from the container (the pool calls it for new futures).
    void Inject(Container& container);
    void SetGameLoopService(const std::shared_ptr<GameLoopService>& gameLoopService) {
        _gameLoopService = gameLoopService;
    }

    bool Reuse() override;
    void Dispose() override { SetDisposed(true); }

protected:
    GameLoopFuture() = default;

    // Raises std::logic_error when there is no game loop (none injected, or it is gone).
    void RegisterWithLoop();
    void UnregisterFromLoop();

private:
    std::weak_ptr<GameLoopService> _gameLoopService;
    bool _registered = false;
};

} // namespace twinspot
