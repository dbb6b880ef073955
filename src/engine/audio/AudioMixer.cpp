/*
 * Keeps a tree of volume groups and turns their decibels into one linear gain. SetFloat writes a
 * group's level and then has the audio output re-apply its playing sources' volumes, which read
 * Gain again. Gain walks up the tree at each call, so a changed parent needs no update of its
 * children.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace twinspot {

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->Parent()) {
        // Factors multiply where decibels add: a group at -20 dB under a master at -20 dB gives
        // 0.1 * 0.1 = 0.01.
        gain *= AudioMixer::DecibelsToGain(group->_decibels);
    }
    return gain;
}

AudioMixer::AudioMixer(std::string name, Audio& audio) : _name(std::move(name)), _audio(audio) {
    // Master() returns the front of the list, so this group must go in first.
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::string(MASTER), nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    // A taken name wins over the parent argument: the existing group keeps its place in the tree.
    if (auto existing = FindGroup(name)) {
        return existing;
    }
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : Master()));
    return _groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    const auto found = std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g->Name() == name; });
    return found == _groups.end() ? nullptr : *found;
}

void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    if (group != nullptr) {
        _parameters[std::move(parameter)] = group;
    }
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto found = _parameters.find(parameter);
    if (found == _parameters.end()) {
        return false;
    }
    found->second->_decibels = std::isnan(decibels) ? MIN_DECIBELS : std::clamp(decibels, MIN_DECIBELS, MAX_DECIBELS);
    _audio.RefreshVolumes();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const auto found = _parameters.find(parameter);
    if (found == _parameters.end()) {
        return false;
    }
    decibels = found->second->_decibels;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The lowest level is full silence, where the formula would still give 0.0001; 0 dB gives 1
    // and 20 dB gives 10.
    return decibels <= MIN_DECIBELS ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

} // namespace twinspot
