/*
 * Moves the match on by one round and then starts that round's first picture. From the second
 * round on, a player drops out and the matchmaking window comes first.
 */
#include "gameplay/states/SwitchRoundState.h"

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/signals/SignalBus.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/SwitchPictureState.h"
#include "gameplay/states/screens/IFindPlayersWindow.h"
#include "gameplay/states/screens/IThemeMusic.h"

namespace twinspot {

void SwitchRoundState::Inject(Container& container) {
    _manager = container.Resolve<GameplayManager>();
    _signalBus = container.Resolve<SignalBus>();
    _theme = container.TryResolve<IThemeMusic>();
    _findPlayersWindow = container.TryResolve<IFindPlayersWindow>();
}

void SwitchRoundState::OnEnter() {
    _manager->IncreaseRound();
    const std::int32_t round = _manager->CurrentRoundIndex();
    // PrepareGameState has already dealt with the window for the first round, and nobody has
    // dropped out yet.
    if (round == 0) {
        PrepareRound();
        return;
    }
    PvpSystem& pvp = *_manager->GetPvpSystem();
    // Done before the window is filled, so that it lists the opponents as they are after the
    // removal.
    pvp.RemoveRoundPlayer();
    if (!_findPlayersWindow) {
        PrepareRound();
        return;
    }
    const RoundData& current = _manager->CurrentRound();
    _findPlayersWindow->Show(round, static_cast<std::int32_t>(_manager->LevelData().RoundsData.size()),
                             static_cast<std::int32_t>(current.Pictures.size()), current.PointCount, pvp.Opponents(),
                             WhileEntered([this] { PrepareRound(); }));
}

// Reached directly or from the window's callback; the round is started before the move, as the
// next state starts a picture in it.
void SwitchRoundState::PrepareRound() {
    _manager->StartRound();
    if (_theme) {
        _theme->PlayGameplayTheme();
    }
    fsm->GoToState<SwitchPictureState>();
}

void SwitchRoundState::OnExit() {
    if (PvpSystem* pvp = _manager->GetPvpSystem()) {
        pvp->ResetTimestamp();
    }
}

} // namespace twinspot
