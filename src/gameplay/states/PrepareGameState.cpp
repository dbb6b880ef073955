/*
 * Entering starts the search for opponents, and their arrival leads on to the loading of the
 * assets, by way of the matchmaking window if it is shown.
 */
#include "gameplay/states/PrepareGameState.h"

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/states/PrepareAssetsState.h"
#include "gameplay/states/screens/IFindPlayersWindow.h"

namespace twinspot {

void PrepareGameState::Inject(Container& container) {
    _manager = container.Resolve<GameplayManager>();
    _findPlayersWindow = container.TryResolve<IFindPlayersWindow>();
}

void PrepareGameState::OnEnter() {
    _pvp = _manager->GetPvpSystem();
    // Connected before the search starts, so that opponents found within the call itself are not
    // missed.
    _found = _pvp->SuccessfullyFindOpponents().Add([this] { OnOpponentsFound(); });
    _pvp->FindOpponents(_manager->LevelNumber());
}

void PrepareGameState::OnOpponentsFound() {
    const auto& rounds = _manager->LevelData().RoundsData;
    // The check for no rounds also protects the front() below.
    if (_manager->LevelNumber() == 0 || !_findPlayersWindow || rounds.empty()) {
        fsm->GoToState<PrepareAssetsState>();
        return;
    }
    const RoundData& first = rounds.front();
    _findPlayersWindow->Show(0, static_cast<std::int32_t>(rounds.size()),
                             static_cast<std::int32_t>(first.Pictures.size()), first.PointCount, _pvp->Opponents(),
                             WhileEntered([this] { fsm->GoToState<PrepareAssetsState>(); }));
}

void PrepareGameState::OnExit() { StopListening(); }

void PrepareGameState::StopListening() {
    _found.Disconnect();
    // The pointer is borrowed from the match record and is used only between entry and exit.
    _pvp = nullptr;
}

} // namespace twinspot
