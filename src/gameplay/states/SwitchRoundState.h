#pragma once

#include <memory>

#include "gameplay/states/MatchState.h"

namespace twinspot {

class GameplayManager;
class IFindPlayersWindow;
class IThemeMusic;
class SignalBus;

// Starts the next round. Before every round after the first one opponent leaves the match and the
// elimination window shows who remains.
class SwitchRoundState final : public MatchState {
public:
    void Inject(Container& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void PrepareRound();

    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<SignalBus> _signalBus;
    std::shared_ptr<IThemeMusic> _theme;
    std::shared_ptr<IFindPlayersWindow> _findPlayersWindow;
};

} // namespace twinspot
