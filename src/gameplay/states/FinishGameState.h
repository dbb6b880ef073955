#pragma once

#include <memory>

#include "core/loop/CoroutineHandle.h"
#include "gameplay/states/MatchState.h"

namespace twinspot {

class CoroutineService;
class GameplayManager;
class IAssetsManager;
class ILevelFlow;
class IMatchFailWindow;
class IMatchWinWindow;
class IMiddleScreen;
class IThemeMusic;
class IWinCommit;
class MissClickManager;
class SignalBus;

// Ends the match: books a win at once (IWinCommit), shows the win or fail window and, once the player taps
// it away, hands the result on behind closed curtains, releases the level's images and gives the map back.
// A lost match first shows where the differences the player missed were, for MISSED_REVEAL_TIME.
class FinishGameState final : public MatchState {
public:
    static constexpr float DELAY_BEFORE_CURTAINS = 2.0f;
    static constexpr float MISSED_REVEAL_TIME = 2.0f;
    static constexpr float DELAY_DURING_CURTAINS = 1.5f;
    static constexpr std::int32_t ENERGY_REWARD = 10;

    ~FinishGameState() override;
    void Inject(Container& container) override;

protected:
    void OnEnter() override;

private:
    struct Ending;

    void StopMatch(bool isWin);
    std::int32_t PlayerScore() const;

    std::shared_ptr<CoroutineService> _coroutineService;
    std::shared_ptr<IMiddleScreen> _middleScreen;
    std::shared_ptr<IThemeMusic> _theme;
    std::shared_ptr<SignalBus> _signalBus;
    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<MissClickManager> _missClickManager;
    std::shared_ptr<IMatchFailWindow> _failWindow;
    std::shared_ptr<IMatchWinWindow> _winWindow;
    std::shared_ptr<ILevelFlow> _levelFlow;
    std::shared_ptr<IWinCommit> _winCommit;
    std::shared_ptr<IAssetsManager> _assetsManager;
    CoroutineHandle _delay;
};

} // namespace twinspot
