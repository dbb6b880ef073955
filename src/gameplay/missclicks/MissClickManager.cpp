/*
 * Counts the player's quick misses in a row and answers too many with a cooldown window, or with a
 * block once the tries are used up. Misses arrive through PictureMissedSignal and go to Catch; a
 * found difference ends the row. Check shows the window again for a block or cooldown still in
 * force. Inject must come before Initialize, which subscribes to the bus.
 */
#include "gameplay/missclicks/MissClickManager.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/timers/ITimersService.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/screens/IMissIndicators.h"
#include "gameplay/states/screens/IOpenWindows.h"
#include "gameplay/states/screens/IVibration.h"

namespace twinspot {

MissClickManager::~MissClickManager() { Dispose(); }

void MissClickManager::Inject(Container& container) {
    _vibration = container.TryResolve<IVibration>().get();
    _signalBus = container.Resolve<SignalBus>().get();
    _openWindows = container.TryResolve<IOpenWindows>().get();
    _timersService = container.Resolve<ITimersService>().get();
    _indicators = container.TryResolve<IMissIndicators>().get();
    _clock = container.Resolve<IClock>().get();
}

void MissClickManager::Initialize() {
    // Existing connections mean it is already subscribed; a second set would count each miss
    // twice. Dispose empties them, so Initialize can subscribe again afterwards.
    if (!_connections.Empty()) {
        return;
    }
    _connections.Add(_signalBus->Subscribe<PlayerMatchFoundSignal>(this, &MissClickManager::OnPlayerMatchFound));
    _connections.Add(_signalBus->Subscribe<PictureMissedSignal>(this, &MissClickManager::OnPictureMissed));
}

void MissClickManager::Dispose() {
    _gamePlayBlocked = false;
    if (const auto timer = std::move(_timer)) {
        timer->Dispose();
    }
    _connections.Clear();
}

void MissClickManager::Check() {
    if (_openWindows && _openWindows->AnyWindowOpen()) {
        return;
    }
    // A block takes precedence over a cooldown that is still running.
    if (_gamePlayBlocked) {
        _signalBus->Fire(OpenNoTriesWindowSignal{});
        return;
    }
    if (_timer && !_timer->IsDisposed()) {
        // Catch raised the level after opening the window, so the 1 restores the number shown
        // then: with 3 tries and _blocking on, the first window gets 3 - 0 and this gives 3 - 1 +
        // 1 = 3.
        _signalBus->Fire(OpenMissClickWindowSignal{_timer, _settings._maxTries - _currentLevel + 1});
    }
}

void MissClickManager::Catch(Vector2 screenPosition) {
    if (_vibration) {
        _vibration->VibratePeek();
    }
    const float now = Now();
    const float sinceLast = now - _lastClickDeltaTime;
    // A short pause ends only the row of misses; the longer one below also forgets the level
    // reached.
    if (sinceLast >= _settings._clickWarnDeltaSec) {
        _currentClicksInARow = 0;
    }
    if (sinceLast >= _settings._clearingDeltaSec) {
        _currentLevel = 0;
        _currentClicksInARow = 0;
    }
    // If _clicksToChangeLevel is 3, three quick misses each show an indicator and the fourth goes
    // on to the cooldown or block.
    if (_currentClicksInARow < _settings._clicksToChangeLevel) {
        _lastClickDeltaTime = now;
        if (_indicators) {
            _indicators->ShowIndicator(screenPosition);
        }
        ++_currentClicksInARow;
        return;
    }
    _currentClicksInARow = 0;
    // With _maxTries 3 and _blocking on, levels 0, 1 and 2 open cooldowns and level 3 blocks play.
    // Without _blocking the level never rises here.
    if (_currentLevel >= _settings._maxTries && _blocking) {
        _gamePlayBlocked = true;
        _signalBus->Fire(OpenNoTriesWindowSignal{});
        return;
    }
    _timersService->AddTimer(static_cast<float>(_settings._cooldownTimer), true, _timer);
    _signalBus->Fire(OpenMissClickWindowSignal{_timer, _settings._maxTries - _currentLevel});
    if (_blocking) {
        ++_currentLevel;
    }
}

void MissClickManager::Reset() {
    _currentClicksInARow = 0;
    _currentLevel = 0;
    _lastClickDeltaTime = 0.0f;
}

// A find ends the row but keeps the level, so earlier cooldowns still count.
void MissClickManager::OnPlayerMatchFound(const PlayerMatchFoundSignal&) { _currentClicksInARow = 0; }

void MissClickManager::OnPictureMissed(const PictureMissedSignal& signal) { Catch(signal.screenPosition); }

float MissClickManager::Now() const { return static_cast<float>(_clock->RealTime()); }

} // namespace twinspot
