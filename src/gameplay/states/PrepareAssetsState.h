#pragma once

#include <memory>
#include <vector>

#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"
#include "gameplay/states/MatchState.h"

namespace twinspot {

class CoroutineService;
class GameplayManager;
class IAsset;
class IAssetsManager;
class IMiddleScreen;
class IThemeMusic;
class PicturesDatabase;
class SignalBus;

// Loads both images of every picture of the level behind closed curtains, then opens them. A picture
// whose images cannot be loaded is logged, left out of the catalogue and replaced by another with as many
// differences; when there is none, the connection-error view says so and its Retry tries the same
// pictures again.
class PrepareAssetsState final : public MatchState {
public:
    static constexpr float DELAY_AFTER_LOADING = 1.0f;

    ~PrepareAssetsState() override;
    void Inject(Container& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    enum class Check {
        AllLoaded,
        Replaced,
        Unplayable
    };

    Routine LoadImages();
    // Replaces the pictures whose images did not load.
    Check ReplaceUnloaded();
    void Loaded();

    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<IThemeMusic> _theme;
    std::shared_ptr<IAssetsManager> _assetsManager;
    std::shared_ptr<PicturesDatabase> _database;
    std::shared_ptr<CoroutineService> _coroutineService;
    std::shared_ptr<IMiddleScreen> _middleScreen;
    std::shared_ptr<SignalBus> _signalBus;
    CoroutineHandle _loading;
    CoroutineHandle _delay;
};

} // namespace twinspot
