#include "services/audio/ExposedAudioParams.h"

#include <cmath>

#include "core/di/Container.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {
namespace {

bool IsLow(float decibels) { return std::fabs(decibels - ExposedAudioParams::LOW_VOLUME) < 0.01f; }

} // namespace

void ExposedAudioParams::Inject(Container& container) { _prefs = container.Resolve<PlayerPrefs>().get(); }

void ExposedAudioParams::Load() {
    if (!_mixer) {
        return;
    }
    for (const std::string& name : _volumeParams) {
        _mixer->SetFloat(name, _prefs != nullptr ? _prefs->GetFloat(PrefKey(name), 0.0f) : 0.0f);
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
    Changed.Invoke(std::string(name));
}

void ExposedAudioParams::SwitchVolume(std::string_view name) {
    float decibels = 0.0f;
    if (!_mixer || !_mixer->GetFloat(name, decibels)) {
        return;
    }
    SetParamVolume(name, IsLow(decibels) ? 0.0f : LOW_VOLUME);
    Save();
}

bool ExposedAudioParams::IsMute(std::string_view name) const {
    float decibels = 0.0f;
    return _mixer && _mixer->GetFloat(name, decibels) && IsLow(decibels);
}

} // namespace twinspot
