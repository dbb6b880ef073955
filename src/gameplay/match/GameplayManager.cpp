#include "gameplay/match/GameplayManager.h"

#include <stdexcept>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/fsm/VirtualFsmConfig.h"
#include "core/time/IClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "core/signals/SignalBus.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/ScoreSystem.h"
#include "gameplay/states/FinishGameState.h"
#include "gameplay/states/GameplayState.h"
#include "gameplay/states/LevelReports.h"
#include "gameplay/states/PrepareAssetsState.h"
#include "gameplay/states/PrepareGameState.h"
#include "gameplay/states/SwitchPictureState.h"
#include "gameplay/states/SwitchRoundState.h"

namespace twinspot {

GameplayManager::~GameplayManager() { Dispose(); }

void GameplayManager::Inject(Container& container) {
    _container = &container;
    _signalBus = container.Resolve<SignalBus>().get();
    _configController = container.TryResolve<RemoteConfigController>().get();
}

void GameplayManager::Initialize(std::int32_t levelNumber, twinspot::LevelData levelData) {
    // Systems of an earlier match that was not disposed must not go on scoring this one.
    if (_pvpSystem) {
        _pvpSystem->Dispose();
    }
    if (_scoreSystem) {
        _scoreSystem->Dispose();
    }
    _levelData = std::move(levelData);
    _levelNumber = levelNumber;
    _currentRoundIndex = 0;
    _currentPictureIndex = 0;
    _scoreSystem = std::make_shared<ScoreSystem>();
    _pvpSystem = std::make_shared<PvpSystem>();
    _container->Inject(*_scoreSystem);
    _container->Inject(*_pvpSystem);
    _pvpSystem->Initialize(*this, _pvpSystem);
    _scoreSystem->Initialize(*this);
}

void GameplayManager::Run() {
    const auto prefs = _container->TryResolve<PlayerPrefs>();
    const auto clock = _container->TryResolve<IClock>();
    if (prefs && clock && _configController) {
        LevelReports::SendLevelStart(*prefs, *clock, _configController->LevelBalanceLibrary, _levelNumber);
    }
    RunFsm();
}

void GameplayManager::RunFsm() {
    if (_fsm) {
        _fsm->Dispose();
    }
    _fsm = std::make_shared<Fsm>(*_container);
    VirtualFsmConfig config;
    config.AddState<PrepareGameState>();
    config.AddState<PrepareAssetsState>();
    config.AddState<GameplayState>();
    config.AddState<SwitchPictureState>();
    config.AddState<SwitchRoundState>();
    config.AddState<FinishGameState>();
    _fsm->Run(config);
}

void GameplayManager::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_pvpSystem) {
        _pvpSystem->Dispose();
    }
    if (_fsm) {
        _fsm->Dispose();
    }
    if (_scoreSystem) {
        _scoreSystem->Dispose();
    }
    _isPlaying = false;
    DisposableObject::Dispose();
}

const RoundData& GameplayManager::CurrentRound() const {
    return _levelData.RoundsData.at(static_cast<std::size_t>(_currentRoundIndex));
}

const PictureData& GameplayManager::CurrentPicture() const {
    return CurrentRound().Pictures.at(static_cast<std::size_t>(_currentPictureIndex));
}

bool GameplayManager::IsLastPictureOfRound(std::int32_t pictureIndex) const {
    return pictureIndex + 1 >= static_cast<std::int32_t>(CurrentRound().Pictures.size());
}

bool GameplayManager::IsLastRound() const {
    return _currentRoundIndex + 1 >= static_cast<std::int32_t>(_levelData.RoundsData.size());
}

void GameplayManager::ResetPointsData(std::int32_t count) {
    _pointsData.assign(static_cast<std::size_t>(std::max(0, count)), PointData{});
}

} // namespace twinspot
