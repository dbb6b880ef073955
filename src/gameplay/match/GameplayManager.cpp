#include "gameplay/match/GameplayManager.h"

#include <stdexcept>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/ScoreSystem.h"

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

void GameplayManager::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_pvpSystem) {
        _pvpSystem->Dispose();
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
