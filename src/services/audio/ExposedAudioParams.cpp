/*
 * Carries channel volumes between the preferences and the mixer: Load writes the stored values
 * into the mixer, and Save reads them back from it. The mixer holds the current value, and no copy
 * is kept here. SwitchVolume goes through SetParamVolume, so listeners of Changed hear of a
 * toggle, and then saves. Load raises no Changed, and SetParamVolume alone stores nothing.
 */
#include "services/audio/ExposedAudioParams.h"

#include <cmath>
#include <string>

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {
namespace {

// The tolerance lets a value slightly off -80 still count as muted: -79.995 does, -79.9 does not.
bool IsLow(float decibels) { return std::fabs(decibels - ExposedAudioParams::LOW_VOLUME) < 0.01f; }

// "Music at -80 dB (silent)": what a channel plays at, for the log of a run.
void Report(std::string_view name, float decibels) {
    std::string line = std::string(name) + " at " + std::to_string(static_cast<int>(std::lround(decibels))) + " dB";
    if (IsLow(decibels)) {
        line += " (silent)";
    }
    Log::Info("ExposedAudioParams", line);
}

} // namespace

void ExposedAudioParams::Inject(Container& container) { _prefs = container.Resolve<PlayerPrefs>().get(); }

void ExposedAudioParams::Load() {
    if (!_mixer) {
        return;
    }
    for (const std::string& name : _volumeParams) {
        const float decibels = _prefs != nullptr ? _prefs->GetFloat(PrefKey(name), 0.0f) : 0.0f;
        _mixer->SetFloat(name, decibels);
        Report(name, decibels);
    }
}

void ExposedAudioParams::Save() {
    if (!_mixer || _prefs == nullptr) {
        return;
    }
    for (const std::string& name : _volumeParams) {
        float decibels = 0.0f;
        if (_mixer->GetFloat(name, decibels)) {
            _prefs->SetFloat(PrefKey(name), decibels);
        }
    }
}

void ExposedAudioParams::SetParamVolume(std::string_view name, float volume) {
    if (_mixer) {
        _mixer->SetFloat(name, volume);
    }
    // Raised after the mixer is set, so a listener that asks IsMute gets the new state.
    Changed.Invoke(std::string(name));
}

void ExposedAudioParams::SwitchVolume(std::string_view name) {
    float decibels = 0.0f;
    if (!_mixer || !_mixer->GetFloat(name, decibels)) {
        return;
    }
    // The level before muting is not remembered: -12 dB switches to -80, and the next switch gives
    // 0.
    const float switched = IsLow(decibels) ? 0.0f : LOW_VOLUME;
    SetParamVolume(name, switched);
    Report(name, switched);
    Save();
}

bool ExposedAudioParams::IsMute(std::string_view name) const {
    float decibels = 0.0f;
    return _mixer && _mixer->GetFloat(name, decibels) && IsLow(decibels);
}

} // namespace twinspot
