/*
 * Hands the music over from one theme to the next. A switch fades the current player out and parks
 * the new name in _pendingTheme until Update finds the wait over; StartTheme then asks the audio
 * manager for a player. A theme whose sound is not there yet is kept in _awaitedTheme, and
 * OnSoundAdded starts it when the sound arrives.
 */
#include "progression/levels/ThemeController.h"

#include "engine/audio/AudioSource.h"
#include "engine/frame/EngineClock.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioPlayer.h"

namespace twinspot {

void ThemeController::SetMixerGroup(std::string_view theme, std::shared_ptr<AudioMixerGroup> group) {
    _mixerGroups[std::string(theme)] = std::move(group);
}

void ThemeController::Start() {
    if (AudioManager* manager = _audioManager.Get()) {
        _soundAdded = manager->SoundAdded.Add(this, &ThemeController::OnSoundAdded);
    }
    PlayMainTheme();
}

void ThemeController::OnSoundAdded(const std::string& id) {
    // Starts only when nothing plays or waits its turn, so a late sound cannot cut in on another
    // theme.
    if (_awaitedTheme == id && !_player && !_pendingTheme) {
        StartTheme(id);
    }
}

void ThemeController::StopTheme() {
    _pendingTheme.reset();
    _awaitedTheme.reset();
    FadeOutCurrent();
}

void ThemeController::SwitchTheme(std::string_view theme) {
    _pendingTheme.reset();
    _awaitedTheme.reset();
    // FadeOutCurrent empties _player at once, so a call made during the wait takes the direct
    // start below instead of waiting again.
    if (_player) {
        FadeOutCurrent();
        _pendingTheme = std::string(theme);
        _pendingAt = Time::Now() + static_cast<double>(SWITCH_WAIT_SECONDS);
        return;
    }
    StartTheme(std::string(theme));
}

void ThemeController::Update() {
    if (_pendingTheme && Time::Now() >= _pendingAt) {
        std::string theme = std::move(*_pendingTheme);
        _pendingTheme.reset();
        StartTheme(theme);
    }
}

void ThemeController::FadeOutCurrent() {
    if (AudioPlayer* player = _player.Get()) {
        player->SmoothStop(FADE_OUT_SECONDS);
        // The 1.1 s outlast the 1 s fade, so the player is not taken away in mid-fade.
        player->Delete(DELETE_AFTER_SECONDS);
    }
    _player.Reset();
    _currentTheme.clear();
}

void ThemeController::StartTheme(const std::string& theme) {
    AudioManager* manager = _audioManager.Get();
    AudioPlayer* player = manager != nullptr ? manager->TryGetSoundManaged(theme) : nullptr;
    if (player == nullptr) {
        _awaitedTheme = theme;
        return;
    }
    _awaitedTheme.reset();
    if (const auto group = _mixerGroups.find(theme); group != _mixerGroups.end() && group->second) {
        player->OverrideMixer(group->second);
    }
    // Silenced before SmoothPlay so that the fade in begins at zero.
    if (AudioSource* source = player->Source()) {
        source->SetVolume(0.0f);
    }
    player->SmoothPlay(0.0, true, FADE_IN_SECONDS);
    _player = player;
    _currentTheme = theme;
}

} // namespace twinspot
