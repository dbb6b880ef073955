#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace twinspot {

class Audio;

// One channel strip of a mixer: a volume in decibels, applied on top of its parent's.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : _name(std::move(name)), _parent(std::move(parent)) {}

    const std::string& Name() const { return _name; }
    const AudioMixerGroup* Parent() const { return _parent.get(); }
    float VolumeDecibels() const { return _decibels; }
    // The linear gain of this group and all its parents together (0 when any is at the muted level).
    float Gain() const;

private:
    friend class AudioMixer;

    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _decibels = 0.0f;
};

// Named groups under a "Master" group, and volume parameters exposed by name (what settings switch
// between 0 dB and the muted -80 dB). A change re-applies the volumes of the audio output it mixes for.
// Main thread only.
class AudioMixer {
public:
    static constexpr std::string_view MASTER = "Master";
    static constexpr float MIN_DECIBELS = -80.0f;
    static constexpr float MAX_DECIBELS = 20.0f;

    AudioMixer(std::string name, Audio& audio);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return _groups.front(); }
    // A new group under parent (the master when null); the existing one when the name is taken.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Makes the group's volume settable under the parameter name.
    void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // False when no parameter has that name. Values are clamped to [-80, 20] dB.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    static float DecibelsToGain(float decibels);

private:
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> _parameters;
    Audio& _audio;
};

} // namespace twinspot
