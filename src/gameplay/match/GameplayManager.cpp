/*
 * Carries one match from level setup to disposal and turns taps and finds into recorded state,
 * scores and signals. Inject has to come first, then Initialize, then Run, which starts the state
 * machine. StartRound puts the picture index before the first picture, and StartPicture moves it
 * on by one. A tap goes to the difference tracker; a hit updates the player's points and stars and
 * then takes the RecordFind path that bots' finds share. State is changed before the signal that
 * announces it, so subscribers read current values.
 */
#include "gameplay/match/GameplayManager.h"

#include <algorithm>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/fsm/VirtualFsmConfig.h"
#include "core/time/IClock.h"
#include "core/signals/SignalBus.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "gameplay/bots/DifferencesData.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/ILevelAnalytics.h"
#include "gameplay/match/ScoreSystem.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "gameplay/signals/GameplaySignals.h"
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
    // The bus is dereferenced without a test later on, so it is resolved as required; the lookups
    // with TryResolve may come back empty and are tested where they are used.
    _signalBus = container.Resolve<SignalBus>().get();
    _configController = container.TryResolve<RemoteConfigController>().get();
    _sprites = container.TryResolve<IPictureSprites>();
    // Without a registered config the defaults of StarsEarningConfig stay in force.
    if (const auto stars = container.TryResolve<StarsEarningConfig>()) {
        _starsConfig = *stars;
    }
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
    // Both systems get their dependencies before either Initialize runs.
    _container->Inject(*_scoreSystem);
    _container->Inject(*_pvpSystem);
    _pvpSystem->Initialize(*this, _pvpSystem);
    _scoreSystem->Initialize(*this);
}

void GameplayManager::Run() {
    const auto prefs = _container->TryResolve<PlayerPrefs>();
    const auto clock = _container->TryResolve<IClock>();
    // Looked up now: the analytics listen to this record, so they are made after it.
    const auto analytics = _container->TryResolve<ILevelAnalytics>();
    // The start report needs all three sources; if one is absent it is skipped and the match still
    // runs.
    if (prefs && clock && _configController) {
        LevelReports::SendLevelStart(analytics.get(), *prefs, *clock, _configController->LevelBalanceLibrary,
                                     _levelNumber);
    }
    RunFsm();
}

void GameplayManager::RunFsm() {
    // A machine left from an earlier run is disposed before its replacement is made, so two never
    // drive the same match.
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
    // The destructor calls Dispose as well, so a match already disposed explicitly must pass
    // through here without a second teardown.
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
    _differences.Clear();
    DisposableObject::Dispose();
}

const RoundData& GameplayManager::CurrentRound() const {
    return _levelData.RoundsData.at(static_cast<std::size_t>(_currentRoundIndex));
}

// The index is -1 between StartRound and the first StartPicture; cast to size_t it becomes huge
// and at() throws std::out_of_range. Call this only once a picture has started.
const PictureData& GameplayManager::CurrentPicture() const {
    return CurrentRound().Pictures.at(static_cast<std::size_t>(_currentPictureIndex));
}

// With 3 pictures, index 2 gives 3 >= 3 and is the last, while index 1 gives 2 >= 3 and is not.
bool GameplayManager::IsLastPictureOfRound(std::int32_t pictureIndex) const {
    return pictureIndex + 1 >= static_cast<std::int32_t>(CurrentRound().Pictures.size());
}

bool GameplayManager::IsLastRound() const {
    return _currentRoundIndex + 1 >= static_cast<std::int32_t>(_levelData.RoundsData.size());
}

void GameplayManager::ResetPointsData(std::int32_t count) {
    // A negative count is raised to 0 first, because the cast to size_t would turn it into an
    // enormous size.
    _pointsData.assign(static_cast<std::size_t>(std::max(0, count)), PointData{});
}

void GameplayManager::StartRound() {
    // Leaves the index at -1, so the increment in the first StartPicture lands on picture 0.
    ResetPicture();
    const RoundData& round = CurrentRound();
    _pictureResults.clear();
    for (const PictureData& picture : round.Pictures) {
        PictureResult result;
        // Points into _levelData and owns nothing: the round's Pictures must not be resized or
        // replaced while these results are in use.
        result.PictureData = &picture;
        result.DifferencePoints.assign(picture.Points.size(), DifferencePoint{});
        _pictureResults.push_back(std::move(result));
    }
    // Drops the last picture's differences, so none of them can be hit before StartPicture loads
    // the new ones.
    _differences.Clear();
    if (_pvpSystem) {
        _pvpSystem->StartRound(_currentRoundIndex);
    }
    _signalBus->Fire(RoundSwitchedSignal{_currentRoundIndex, &round});
}

void GameplayManager::StartPicture() {
    const RoundData& round = CurrentRound();
    ResetPointsData(round.PointCount);
    // Has to precede CurrentPicture, which reads the index moved here.
    IncreasePicture();
    const PictureData& picture = CurrentPicture();
    // The differences in pixels of the image the screen shows.
    const auto image = _sprites ? _sprites->Image1(picture) : picture.GetImage1();
    // The stored points are fractions and need the image's size to become pixels; with no image a
    // default Vector2 is passed.
    _differences.SetPicture(picture.Points, image ? Vector2{image->Width(), image->Height()} : Vector2{});
    // ScoreSystem compares participants' picture ids to see whether someone has moved past a
    // picture, so the player's id must follow the index.
    if (_pvpSystem && _pvpSystem->GetPlayer()) {
        _pvpSystem->GetPlayer()->SetCurrentPictureId(_currentPictureIndex);
    }
    _signalBus->Fire(PictureSwitchedSignal{_currentPictureIndex, static_cast<std::int32_t>(round.Pictures.size()),
                                           &picture});
}

OverlapStatus GameplayManager::Tap(const PictureTap& tap) {
    // A tap without a pixel position skips the tracker and keeps the default verdict, NotFound.
    const OverlapResult verdict =
        tap.pixel ? _differences.TryOverlap(*tap.pixel, tap.touchRadius) : OverlapResult{};
    switch (verdict.status) {
    case OverlapStatus::Found:
        RecordPlayerFind(*verdict.point);
        break;
    case OverlapStatus::NotFound:
        if (!tap.onFrame) {
            _signalBus->Fire(PictureMissedSignal{tap.screenPosition});
        }
        break;
    case OverlapStatus::Doubled:
        break;
    }
    return verdict.status;
}

// Marks the difference first and awards stars second, because the completion bonus depends on
// IsPictureCleared seeing this find. With the default config, a picture of 5 differences brings 5
// * 2 + 10 = 20 stars.
void GameplayManager::RecordPlayerFind(const Point& point) {
    const auto number = static_cast<std::size_t>(point.Number);
    const bool numbered = point.Number >= 0;
    // The number is used as an index, so a negative or too large one marks nothing; the second
    // list is tested separately because its size comes from the picture's points, not the round's
    // PointCount.
    if (numbered && number < _pointsData.size()) {
        _pointsData[number].status = true;
        ++_pointsData[number].countFind;
    }
    const auto picture = static_cast<std::size_t>(_currentPictureIndex);
    if (_currentPictureIndex >= 0 && picture < _pictureResults.size()) {
        PictureResult& result = _pictureResults[picture];
        if (numbered && number < result.DifferencePoints.size()) {
            result.DifferencePoints[number].IsOpen = true;
        }
        result.StarsCollected += _starsConfig.StarsPerFoundDifference;
        if (IsPictureCleared()) {
            result.StarsCollected += _starsConfig.StarsPerCompletedPicture;
        }
    }
    DifferencesData data;
    data.opponent = _pvpSystem ? _pvpSystem->GetPlayer() : nullptr;
    data.pictureId = _currentPictureIndex;
    data.currentId = point.Number;
    RecordFind(data, point);
}

void GameplayManager::RecordFind(const DifferencesData& data, const Point& point) {
    bool scored = false;
    if (data.opponent != nullptr) {
        // Must run before Score, which counts the finder's recorded differences to decide whether
        // the picture is complete.
        data.opponent->RecordFind(data.currentId);
        scored = _scoreSystem && _scoreSystem->Score(data);
    }
    // A find without a participant is published as the player's, but it is not scored.
    if (data.opponent == nullptr || data.opponent->OpponentType() == OpponentType::Player) {
        _signalBus->Fire(PlayerMatchFoundSignal{data, point});
    } else {
        _signalBus->Fire(DifferenceFoundSignal{data});
    }
    // Fired last, after the find itself has been announced, and only if points were really added.
    if (scored) {
        _signalBus->Fire(ScoreChangedSignal{data.opponent});
    }
}

bool GameplayManager::IsPictureCleared() const {
    // An empty list counts as cleared, since all_of is true when there is nothing to test.
    return std::all_of(_pointsData.begin(), _pointsData.end(), [](const PointData& p) { return p.status; });
}

void GameplayManager::FinishPicture(PictureOutcome outcome) {
    // Cleared before the signal, so its handlers already see play as stopped.
    _isPlaying = false;
    _signalBus->Fire(PictureEndedSignal{outcome});
}

} // namespace twinspot
