#include "gameplay/states/SwitchPictureState.h"

#include <string>

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/signals/SignalBus.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayState.h"
#include "services/analytics/Analytic.h"

namespace twinspot {

void SwitchPictureState::Inject(Container& container) {
    _manager = container.Resolve<GameplayManager>();
    _signalBus = container.Resolve<SignalBus>();
}

void SwitchPictureState::OnEnter() {
    _signalBus->Fire(IgnoreClicksSignal{true});
    const RoundData& round = _manager->CurrentRound();
    _manager->ResetPointsData(round.PointCount);
    _manager->IncreasePicture();
    const std::int32_t index = _manager->CurrentPictureIndex();
    const PictureData& picture = _manager->CurrentPicture();
    _signalBus->Fire(PictureSwitchedSignal{index, static_cast<std::int32_t>(round.Pictures.size()), &picture});
    if (index == 0) {
        fsm->GoToState<GameplayState>();
        return;
    }
    _manager->ResetPointsData(round.PointCount);
    const std::int32_t level = _manager->LevelNumber();
    const std::int32_t roundIndex = _manager->CurrentRoundIndex();
    const std::string pictureId = picture.Id;
    fsm->GoToState<GameplayState>();
    Analytic::Send("start_picture", {{"level", std::int64_t{level}},
                                     {"round", std::int64_t{roundIndex}},
                                     {"picture", pictureId}});
}

void SwitchPictureState::OnExit() { _signalBus->Fire(IgnoreClicksSignal{false}); }

} // namespace twinspot
