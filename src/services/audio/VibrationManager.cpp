/*
 * Lets short pulses through one on/off switch, which Setup reads from the preferences and Store
 * writes back. The pulses all end in Vibrate, which drops them while the switch is off or no
 * vibrator is set. The second pulse of VibrateNope is kept as a due time that Update checks.
 */
#include "services/audio/VibrationManager.h"

#include "core/di/Container.h"
#include "engine/frame/EngineClock.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {

void VibrationManager::Inject(Container& container) { _prefs = container.Resolve<PlayerPrefs>().get(); }

void VibrationManager::Setup() {
    if (_setUp) {
        return;
    }
    _setUp = true;
    _isOn = _prefs == nullptr || _prefs->GetInt(IS_ON_STR, 1) == 1;
}

void VibrationManager::Mute() { Store(false); }

void VibrationManager::Unmute() { Store(true); }

void VibrationManager::Store(bool on) {
    if (_prefs != nullptr) {
        _prefs->SetInt(IS_ON_STR, on ? 1 : 0);
    }
    // Set before the event, so listeners that read IsOn get the new state.
    _isOn = on;
    MuteChanged.Invoke();
}

void VibrationManager::VibratePop() { Vibrate(POP_MILLISECONDS); }

void VibrationManager::VibratePeek() { Vibrate(PEEK_MILLISECONDS); }

void VibrationManager::VibratePeekTimeout() {
    const double now = Time::Now();
    // With a cooldown of 0.1, after a peek at 5.00 a call at 5.05 is dropped and one at 5.12
    // passes. Dropped calls leave the timestamp alone, so steady calls cannot hold the peek off
    // for good.
    if (_lastPeekTimestamp && now - *_lastPeekTimestamp < static_cast<double>(_peekCooldown)) {
        return;
    }
    VibratePeek();
    _lastPeekTimestamp = Time::Now();
}

void VibrationManager::VibrateNope() {
    if (!_isOn) {
        return;
    }
    VibratePeek();
    // There is one due time, so a later call replaces it: calls at 1.0 and 1.2 peek at 1.0, 1.2
    // and 1.5.
    _secondPeekAt = Time::Now() + static_cast<double>(NOPE_SECOND_PEEK_DELAY);
}

void VibrationManager::Update() {
    if (_secondPeekAt && Time::Now() >= *_secondPeekAt) {
        _secondPeekAt.reset();
        VibratePeek();
    }
}

void VibrationManager::Vibrate(std::int32_t milliseconds) {
    if (_isOn && _vibrator) {
        _vibrator(milliseconds);
    }
}

} // namespace twinspot
