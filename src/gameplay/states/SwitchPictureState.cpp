/*
 * A state passed straight through: entering starts the next picture and moves on to its play in
 * the same call, and the two signals bracket that work.
 */
#include "gameplay/states/SwitchPictureState.h"

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/signals/SignalBus.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayState.h"

namespace twinspot {

void SwitchPictureState::Inject(Container& container) {
    _manager = container.Resolve<GameplayManager>();
    _signalBus = container.Resolve<SignalBus>();
}

void SwitchPictureState::OnEnter() {
    _signalBus->Fire(IgnoreClicksSignal{true});
    _manager->StartPicture();
    fsm->GoToState<GameplayState>();
}

// Sent on leaving, so listeners are released whichever way the state ends.
void SwitchPictureState::OnExit() { _signalBus->Fire(IgnoreClicksSignal{false}); }

} // namespace twinspot
