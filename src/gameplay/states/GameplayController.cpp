/*
 * Runs a level from the outside: Load prepares the manager and requests the images, Begin starts
 * play, and two signals close it. GameFinishedSignal reports the result and disposes the manager;
 * GameplayFinishedSignal, which comes later, ends the active state. The level and time keys in the
 * preferences link one run of the program to the next, so that Initialize can report a match that
 * was cut short.
 */
#include "gameplay/states/GameplayController.h"

#include "assets/IAssetsManager.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/match/ILevelAnalytics.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/LevelReports.h"

namespace twinspot {

GameplayController::~GameplayController() { Dispose(); }

void GameplayController::Inject(Container& container) {
    _database = container.Resolve<PicturesDatabase>();
    _signalBus = container.Resolve<SignalBus>();
    _manager = container.Resolve<GameplayManager>();
    _configController = container.Resolve<RemoteConfigController>();
    _prefs = container.Resolve<PlayerPrefs>();
    _clock = container.Resolve<IClock>();
    _assetsManager = container.TryResolve<IAssetsManager>();
    _levelAnalytics = container.TryResolve<ILevelAnalytics>();
    _application = container.TryResolve<Application>();
    // The callback captures this object, which is why Dispose has to disconnect it.
    if (_application) {
        _quit = _application->OnQuit().Add([this] { OnApplicationQuit(); });
    }
}

// A level key still present is taken as a match that never finished, and it is reported as a loss
// without picture results.
void GameplayController::Initialize() {
    if (!_prefs->HasKey(LevelReports::CURRENT_LEVEL_KEY)) {
        return;
    }
    // The key holds the level plus one: a stored 8 reports level 7.
    const GameplayResult interrupted(false, _prefs->GetInt(LevelReports::CURRENT_LEVEL_KEY) - 1, {});
    // Uses the time OnApplicationQuit saved; if the last run ended without saving one, the present
    // clock reading stands in.
    const double finishTime = _prefs->HasKey(LevelReports::CURRENT_LEVEL_TIME_KEY)
                                  ? static_cast<double>(_prefs->GetFloat(LevelReports::CURRENT_LEVEL_TIME_KEY))
                                  : _clock->RealTime();
    LevelReports::SendFinishLevel(_levelAnalytics.get(), *_prefs, _configController->LevelBalanceLibrary, interrupted, true, finishTime);
}

bool GameplayController::Load(std::int32_t level) { return Load(_database->GetLevelData(level), level); }

bool GameplayController::Load(const std::optional<LevelData>& levelData, std::int32_t level) {
    // Tested before anything is changed, so a refused level leaves the controller and the manager
    // as they were.
    if (!levelData || levelData->RoundsData.empty()) {
        Log::Error("GameplayController", "Level " + std::to_string(level) + " has no pictures to play");
        return false;
    }
    _gameActive = true;
    // Listeners run before the manager has received the new level, so they should use the
    // arguments they are given.
    _initialized.Invoke(level, *levelData);
    _manager->Reuse();
    _manager->Initialize(level, *levelData);
    PreloadImages(*levelData);
    // A zero token means no subscription is held. Loading again before the match has finished
    // therefore does not subscribe a second time.
    if (_gameFinished.Token() == 0) {
        _gameFinished = _signalBus->Subscribe<GameFinishedSignal>(this, &GameplayController::OnGameFinished);
    }
    if (_gameplayFinished.Token() == 0) {
        _gameplayFinished = _signalBus->Subscribe<GameplayFinishedSignal>(this, &GameplayController::OnGameplayFinished);
    }
    return true;
}

// Fills the manager's list with two entries per picture, so three pictures give six.
// FinishGameState later takes the list over and unloads it. Without an assets manager nothing is
// requested.
void GameplayController::PreloadImages(const LevelData& levelData) {
    if (!_assetsManager) {
        return;
    }
    std::vector<std::shared_ptr<IAsset>>& images = _manager->ImageAssets();
    // Images of a match that was loaded but never ran are given back first.
    for (const auto& image : images) {
        _assetsManager->UnloadAsset(*image);
    }
    images.clear();
    for (const RoundData& round : levelData.RoundsData) {
        for (const PictureData& picture : round.Pictures) {
            images.push_back(_assetsManager->LoadAsset<Sprite>(picture.GetImage1FullPath(), Storage::Addressable, true));
            images.push_back(_assetsManager->LoadAsset<Sprite>(picture.GetImage2FullPath(), Storage::Addressable, true));
        }
    }
}

void GameplayController::Begin() { _manager->Run(); }

void GameplayController::OnApplicationQuit() {
    // Saved at every quit, even with no match running; Initialize reads it only when the level key
    // is present too.
    _prefs->SetFloat(LevelReports::CURRENT_LEVEL_TIME_KEY, static_cast<float>(_clock->RealTime()));
}

// The order matters: the report and the completion listeners come before the manager is disposed.
// The other subscription stays, since GameplayFinishedSignal is still to come.
void GameplayController::OnGameFinished(const GameFinishedSignal& signal) {
    LevelReports::SendFinishLevel(_levelAnalytics.get(), *_prefs, _configController->LevelBalanceLibrary, signal.result, false,
                                  _clock->RealTime());
    _gameFinished.Disconnect();
    _completed.Invoke(signal.result);
    _manager->Dispose();
}

void GameplayController::OnGameplayFinished(const GameplayFinishedSignal&) {
    _gameActive = false;
    _gameplayFinished.Disconnect();
}

// Reached from the destructor as well, so a repeated call returns early. The manager is not
// disposed here; OnGameFinished does that.
void GameplayController::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _gameFinished.Disconnect();
    _gameplayFinished.Disconnect();
    _quit.Disconnect();
    DisposableObject::Dispose();
}

} // namespace twinspot
