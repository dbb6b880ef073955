/*
 * Starts matches and moves the progress record on when they are won. OpenPlayView checks, loads,
 * charges for and begins a match, leaving its level in _currentLevelNumber for the later steps. A
 * win is recorded by CommitCompletion when that is called during the match, otherwise by
 * OnCompleted; _completionCommitted keeps OnCompleted from recording it again, and
 * _completionMoved tells it whether the frontier moved. Initialize has to run first, since it
 * reads the frontier and connects both handlers.
 */
#include "progression/levels/LevelController.h"

#include <algorithm>
#include <string>

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "economy/energy/EnergyController.h"
#include "engine/frame/EngineClock.h"
#include "gameplay/match/GameplayResult.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/levels/IMatchLauncher.h"
#include "services/analytics/Analytic.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {

LevelController::LevelController(std::shared_ptr<IMatchLauncher> launcher, std::shared_ptr<EnergyController> energy,
                                 std::shared_ptr<PlayerProfile> profile, std::shared_ptr<SignalBus> signalBus)
    : _launcher(std::move(launcher)), _energy(std::move(energy)), _profile(std::move(profile)),
      _signalBus(std::move(signalBus)) {}

LevelController::~LevelController() { Dispose(); }

void LevelController::Inject(Container& container) {
    _launcher = container.Resolve<IMatchLauncher>();
    _energy = container.Resolve<EnergyController>();
    _profile = container.Resolve<PlayerProfile>();
    _signalBus = container.Resolve<SignalBus>();
}

void LevelController::Initialize() {
    // A second run would connect the handlers again, and one match end would then be handled
    // twice.
    if (_initialized) {
        return;
    }
    _initialized = true;
    // A fresh record says -1 (nothing completed): its frontier is level 0, not a level -1.
    _lastLevelNumber = std::max(PlayerProgress().LastLevelId(), 0);
    _lastEpisodeNum = PlayerProgress().LastEpisodeId();
    _connections.Add(_launcher->Completed().Add(this, &LevelController::OnCompleted));
    _connections.Add(_signalBus->Subscribe<StartGamePlaySignal>(this, &LevelController::OnStartGamePlay));
}

PlayerProgressData& LevelController::PlayerProgress() const { return _profile->Data().PlayerProgress; }

bool LevelController::OpenPlayView(std::int32_t levelNumber) {
    if (!_launcher->PicturesReady()) {
        Log::Error("LevelController", "All assets haven't been loaded yet! Wait!");
        return false;
    }
    if (!_energy->IsEnergyEnough()) {
        return false;
    }
    // Set before Load, so after a failed load RestartLevel tries this same level again.
    _currentLevelNumber = levelNumber;
    _completionCommitted = false;
    if (!_launcher->Load(levelNumber)) {
        _signalBus->Fire(ConnectionErrorSignal{});
        return false;
    }
    // Spent only once Load has succeeded, so a level that cannot be assembled costs no energy and
    // counts no attempt.
    _energy->SpendPlayCost();
    _launcher->Begin();
    PlayerProgress().SetCurrentAttempt(PlayerProgress().CurrentAttempt() + 1);
    _startLevelTimestamp = Time::Now();
    return true;
}

void LevelController::OpenLastPlayView() { _signalBus->Fire(PlayButtonPressSignal{}); }

void LevelController::CompleteLevel(std::int32_t number, bool force) {
    if (RecordCompletion(number, force)) {
        LevelCompleted.Invoke(number);
    }
}

void LevelController::CommitCompletion() {
    if (_completionCommitted) {
        return;
    }
    _completionCommitted = true;
    _completionMoved = RecordCompletion(_currentLevelNumber, false);
    PlayerProgress().SetCurrentAttempt(0);
}

// Without force the frontier is compared with the level last opened, which is also what both match
// paths pass as number. At frontier 5, winning level 5 stores 6. A forced number 2 leaves the
// frontier at 5, yet stores it again and returns true.
bool LevelController::RecordCompletion(std::int32_t number, bool force) {
    const std::int32_t frontier = std::max(_lastLevelNumber, 0);
    _lastLevelNumber = frontier;
    // Replaying an older level changes nothing.
    if (!force && frontier != _currentLevelNumber) {
        return false;
    }
    if (number >= _lastLevelNumber) {
        _lastLevelNumber = number + 1;
    }
    PlayerProgress().SetLastLevelId(_lastLevelNumber);
    if (!_levelEpisodes.empty()) {
        // The clamp keeps a number past the listed levels on the last one: with 20 listed, 25
        // reads entry 19. The stored episode can rise here but not fall.
        const auto index = static_cast<std::size_t>(
            std::clamp<std::int32_t>(number, 0, static_cast<std::int32_t>(_levelEpisodes.size()) - 1));
        if (_levelEpisodes[index] > _lastEpisodeNum) {
            _lastEpisodeNum = _levelEpisodes[index];
            PlayerProgress().SetLastEpisodeId(_lastEpisodeNum);
        }
    }
    return true;
}

void LevelController::AddLevelToList(std::int32_t episodeNum, std::int32_t levelCount) {
    for (std::int32_t i = 0; i < levelCount; ++i) {
        _levelEpisodes.push_back(episodeNum);
    }
}

void LevelController::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _connections.Clear();
    DisposableObject::Dispose();
}

void LevelController::OnCompleted(const GameplayResult& result) {
    const bool committed = _completionCommitted;
    _completionCommitted = false;
    // The frontier as it stood during the match.
    const std::int32_t frontier = committed && _completionMoved ? _currentLevelNumber : _lastLevelNumber;
    // After a commit that moved the frontier from 5 to 6, _lastLevelNumber is already 6, so the
    // current level supplies the 5. A lost match is reported too, with 0 coins.
    Analytic::CurrencyEarn(result.IsCompleted ? _completeCoinReward : 0, "level-completed", std::to_string(frontier));
    if (result.IsCompleted) {
        const bool moved = committed ? _completionMoved : RecordCompletion(_currentLevelNumber, false);
        if (moved) {
            LevelCompleted.Invoke(_currentLevelNumber);
        }
        // After a commit the count is already zero. A lost match leaves it alone, so the next
        // start adds to it.
        if (!committed) {
            PlayerProgress().SetCurrentAttempt(0);
        }
    }
}

void LevelController::OnStartGamePlay(const StartGamePlaySignal&) { OpenPlayView(_lastLevelNumber); }

} // namespace twinspot
