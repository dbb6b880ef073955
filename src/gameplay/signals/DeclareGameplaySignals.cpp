/*
 * Registers the signal types of GameplaySignals.h on the bus it is given, one declaration per type
 * and without sending or subscribing to anything. The signals of ApplicationSignals.h are not part
 * of this list. A type added to GameplaySignals.h needs its own line here to be declared along
 * with the others.
 */
#include "gameplay/signals/DeclareGameplaySignals.h"

#include "core/signals/SignalBus.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {

void DeclareGameplaySignals(SignalBus& bus) {
    bus.Declare<GameStartedSignal>();
    bus.Declare<RoundSwitchedSignal>();
    bus.Declare<PictureSwitchedSignal>();
    bus.Declare<IgnoreClicksSignal>();
    bus.Declare<GamePlayStartedSignal>();
    bus.Declare<MissedDifferencesRevealSignal>();
    bus.Declare<UpdatePictureUiSignal>();
    bus.Declare<PlayerMatchFoundSignal>();
    bus.Declare<DifferenceFoundSignal>();
    bus.Declare<ScoreChangedSignal>();
    bus.Declare<PictureMissedSignal>();
    bus.Declare<PictureEndedSignal>();
    bus.Declare<AllRoundDifferencesFoundedSignal>();
    bus.Declare<FinishPictureSignal>();
    bus.Declare<OpenMissClickWindowSignal>();
    bus.Declare<OpenNoTriesWindowSignal>();
    bus.Declare<OpenExitConfirmWindowSignal>();
    bus.Declare<ExitAndLoseGameSignal>();
    bus.Declare<PictureOrientationSignal>();
    bus.Declare<UsedAimTipSignal>();
    bus.Declare<UsedCompassTipSignal>();
    bus.Declare<UsedZoomTipSignal>();
    // These two are separate steps of one ending: FinishGameState fires the first, with the
    // result, while the curtains are closed, and the second, without data, once they have opened
    // again.
    bus.Declare<GameFinishedSignal>();
    bus.Declare<GameplayFinishedSignal>();
    bus.Declare<PlayButtonPressSignal>();
    bus.Declare<StartGamePlaySignal>();
    bus.Declare<TournamentPressSignal>();
    bus.Declare<ZoomSignal>();
    bus.Declare<OpenBankSignal>();
    bus.Declare<OpenPreBoosterOffersSignal>();
    bus.Declare<OpenSettingWindowSignal>();
    bus.Declare<OpenSaveProgressWindowSignal>();
    bus.Declare<RequestAdSignal>();
    bus.Declare<OpenBoosterShopSignal>();
    bus.Declare<ShowMoreSignal>();
}

} // namespace twinspot
