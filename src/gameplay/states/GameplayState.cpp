#include "gameplay/states/GameplayState.h"

#include <algorithm>
#include <cmath>

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/time/IUtcClock.h"
#include "engine/frame/Input.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/match/StarsEarningConfig.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/FinishGameState.h"
#include "gameplay/states/SwitchPictureState.h"
#include "gameplay/states/SwitchRoundState.h"
#include "gameplay/states/screens/ICompleteView.h"
#include "gameplay/states/screens/IGameplayScreen.h"
#include "gameplay/states/screens/ILevelFlow.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "services/analytics/Analytic.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {

GameplayState::GameplayState() = default;

GameplayState::~GameplayState() { Unsubscribe(); }

void GameplayState::Inject(Container& container) {
    _gameLoopService = container.Resolve<GameLoopService>();
    _manager = container.Resolve<GameplayManager>();
    _screen = container.Resolve<IGameplayScreen>();
    _sounds = container.TryResolve<ISoundEffects>();
    _signalBus = container.Resolve<SignalBus>();
    _starsConfig = container.TryResolve<StarsEarningConfig>();
    if (!_starsConfig) {
        _starsConfig = std::make_shared<const StarsEarningConfig>();
    }
    _completeView = container.Resolve<ICompleteView>();
    _missClickManager = container.Resolve<MissClickManager>();
    _player = container.TryResolve<PlayerProfile>();
    _clock = container.Resolve<IClock>();
    _utcClock = container.TryResolve<IUtcClock>();
    _levelFlow = container.TryResolve<ILevelFlow>();
    _input = container.Resolve<Input>().get();
}

void GameplayState::OnEnter() {
    _startTime = _clock->RealTime();
    _pictureEnded = false;
    const PictureData& picture = _manager->CurrentPicture();
    if (_player) {
        const UtcTime now = _utcClock ? _utcClock->UtcNow() : SystemUtcClock().UtcNow();
        _player->Data().UsedPictures.Add(picture.Id, static_cast<std::int32_t>(picture.Points.size()),
                                         DateTime::FromUtcTime(now));
    }
    _ignoreClicks = false;
    if (!_registered) {
        _gameLoopService->Register(shared_from_this());
        _registered = true;
    }
    _missClickManager->Initialize();
    Subscribe();
    if (_manager->CurrentRoundIndex() == 0 && _manager->CurrentPictureIndex() == 0) {
        _signalBus->Fire(UpdatePictureUiSignal{});
        _completeView->Reset();
        StartPicture();
    } else {
        _completeView->Hide(WhileEntered([this] { StartPicture(); }));
    }
}

void GameplayState::StartPicture() {
    if (_pictureEnded) {
        return;
    }
    _lastDiffTimestamp = static_cast<float>(_clock->Time());
    _signalBus->Fire(GamePlayStartedSignal{});
    _manager->SetIsPlaying(true);
}

void GameplayState::Update(float /*deltaTime*/) {
    if (!_manager->IsPlaying()) {
        return;
    }
    _missClickManager->Check();
    if (_ignoreClicks) {
        return;
    }
    ReadTap();
}

void GameplayState::ReadTap() {
    if (_input->GetMouseButtonDown(0)) {
        _tapDetector.OnPress(_input->PointerPosition());
    }
    if (!_input->GetMouseButtonUp(0)) {
        return;
    }
    const Vector2 position = _input->PointerPosition();
    if (!_screen->IsOverImage(position) || !_tapDetector.IsTapOnRelease(position)) {
        return;
    }
    const OverlapResult verdict = _screen->TryOverlap(position);
    switch (verdict.status) {
    case OverlapStatus::NotFound:
        _missClickManager->Catch(position);
        if (_sounds) {
            _sounds->PlayOnce("error");
        }
        break;
    case OverlapStatus::Found:
        if (verdict.point) {
            DiffFound(*verdict.point);
        }
        break;
    case OverlapStatus::Doubled:
        break;
    }
}

void GameplayState::DiffFound(const Point& point) {
    const PictureData& picture = _manager->CurrentPicture();
    const std::int32_t pictureIndex = _manager->CurrentPictureIndex();
    const RoundData& round = _manager->CurrentRound();
    if (_sounds) {
        _sounds->PlayOnce("diff-found");
    }
    const std::int64_t order = round.PointCount - static_cast<std::int64_t>(_screen->ClosedPoints().size());
    const std::int32_t lastLevel = _levelFlow ? _levelFlow->LastLevelNum() : _manager->LevelNumber();
    Analytic::DiffFound(lastLevel, picture.Id, point.Number, order, static_cast<double>(SecondsOnPicture()));

    auto& points = _manager->PointsData();
    const auto number = static_cast<std::size_t>(point.Number);
    if (point.Number >= 0 && number < points.size()) {
        points[number].status = true;
        ++points[number].countFind;
    }
    DifferencesData data;
    data.opponent = _manager->GetPvpSystem()->GetPlayer();
    data.pictureId = pictureIndex;
    data.currentId = point.Number;
    _signalBus->Fire(PlayerMatchFoundSignal{data});

    auto& results = _manager->PictureResults();
    if (pictureIndex < 0 || static_cast<std::size_t>(pictureIndex) >= results.size()) {
        return;
    }
    PictureResult& result = results[static_cast<std::size_t>(pictureIndex)];
    if (point.Number >= 0 && number < result.DifferencePoints.size()) {
        result.DifferencePoints[number].IsOpen = true;
    }
    result.StarsCollected += _starsConfig->StarsPerFoundDifference;
    const bool allFound = std::all_of(points.begin(), points.end(), [](const PointData& p) { return p.status; });
    if (allFound && !_pictureEnded) {
        result.StarsCollected += _starsConfig->StarsPerCompletedPicture;
        Win(false);
    }
}

void GameplayState::Win(bool force) {
    const std::int32_t round = _manager->CurrentRoundIndex();
    const std::int32_t picture = _manager->CurrentPictureIndex();
    EndPicture();
    if (_sounds) {
        _sounds->PlayOnce("win");
    }
    SendFinishPicture("win", nullptr);
    _completeView->Show(WhileEntered([this, force, round, picture] {
        _signalBus->Fire(FinishPictureSignal{});
        const auto& rounds = _manager->LevelData().RoundsData;
        const auto pictures = static_cast<std::int32_t>(rounds.at(static_cast<std::size_t>(round)).Pictures.size());
        if (!force && picture + 1 < pictures) {
            fsm->GoToState<SwitchPictureState>();
        } else if (round + 1 < static_cast<std::int32_t>(rounds.size())) {
            fsm->GoToState<SwitchRoundState>();
        } else {
            fsm->SetBlackboardValue(GameplayManager::IsWinBlackboardKey, true);
            fsm->GoToState<FinishGameState>();
        }
    }));
}

void GameplayState::OnAllRoundDifferencesFounded(const AllRoundDifferencesFoundedSignal&) {
    if (_pictureEnded) {
        return;
    }
    _signalBus->Fire(FinishPictureSignal{});
    _manager->SetIsPlaying(false);
    PvpSystem& pvp = *_manager->GetPvpSystem();
    if (pvp.GetLastOpponent() != pvp.GetPlayer()) {
        Win(true);
        return;
    }
    EndPicture();
    SendFinishPicture("lose", "bot");
    fsm->SetBlackboardValue(GameplayManager::IsWinBlackboardKey, false);
    fsm->GoToState<FinishGameState>();
}

void GameplayState::OnExitAndLoseGame(const ExitAndLoseGameSignal&) {
    if (_pictureEnded) {
        return;
    }
    SendFinishPicture("lose", "exit");
    EndPicture();
    _signalBus->Fire(FinishPictureSignal{});
    fsm->SetBlackboardValue(GameplayManager::IsWinBlackboardKey, false);
    fsm->SetBlackboardValue(GameplayManager::IsExitBlackboardKey, true);
    fsm->GoToState<FinishGameState>();
}

void GameplayState::OnIgnoreClicks(const IgnoreClicksSignal& signal) { _ignoreClicks = signal.IgnoreClicks; }

void GameplayState::EndPicture() {
    _pictureEnded = true;
    _manager->SetIsPlaying(false);
}

void GameplayState::SendFinishPicture(const char* result, const char* reason) const {
    AnalyticsParams parameters{{"result", std::string(result)}};
    if (reason) {
        parameters.emplace_back("reason", std::string(reason));
    }
    parameters.emplace_back("level", std::int64_t{_manager->LevelNumber()});
    parameters.emplace_back("round", std::int64_t{_manager->CurrentRoundIndex()});
    parameters.emplace_back("picture", _manager->CurrentPicture().Id);
    parameters.emplace_back("time", SecondsOnPicture());
    Analytic::Send("finish_picture", parameters);
}

std::int64_t GameplayState::SecondsOnPicture() const {
    return static_cast<std::int64_t>(std::floor(_clock->RealTime() - _startTime));
}

void GameplayState::OnExit() {
    _manager->SetIsPlaying(false);
    _pictureEnded = true;
    if (_registered) {
        _registered = false;
        _gameLoopService->Unregister(*this);
    }
    _missClickManager->Dispose();
    Unsubscribe();
}

void GameplayState::Subscribe() {
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    _signalBus->Subscribe<AllRoundDifferencesFoundedSignal>(this, &GameplayState::OnAllRoundDifferencesFounded).Release();
    _signalBus->Subscribe<ExitAndLoseGameSignal>(this, &GameplayState::OnExitAndLoseGame).Release();
    _signalBus->Subscribe<IgnoreClicksSignal>(this, &GameplayState::OnIgnoreClicks).Release();
}

void GameplayState::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    _signalBus->Unsubscribe<AllRoundDifferencesFoundedSignal>(this, &GameplayState::OnAllRoundDifferencesFounded);
    _signalBus->Unsubscribe<ExitAndLoseGameSignal>(this, &GameplayState::OnExitAndLoseGame);
    _signalBus->Unsubscribe<IgnoreClicksSignal>(this, &GameplayState::OnIgnoreClicks);
}

} // namespace twinspot
