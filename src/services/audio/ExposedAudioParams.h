#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace twinspot {

class AudioMixer;
class Container;
class PlayerPrefs;

// Per-channel volumes of the mixer, in decibels, kept in the preferences as "vol_" + parameter name.
// A parameter at -80 dB is muted; switching toggles it between 0 dB and muted.
class ExposedAudioParams final : public ComponentOf<ExposedAudioParams> {
public:
    static constexpr std::string_view PARAM_PREFIX = "vol_";
    static constexpr float LOW_VOLUME = -80.0f;

    void Inject(Container& container);
    void SetPrefs(PlayerPrefs* prefs) { _prefs = prefs; }
    void SetMixer(std::shared_ptr<AudioMixer> mixer) { _mixer = std::move(mixer); }
    void SetVolumeParams(std::vector<std::string> names) { _volumeParams = std::move(names); }

    // Sets every parameter to its stored value (0 dB when none is stored).
    void Load();
    // Stores every parameter that the mixer knows.
    void Save();
    void SetParamVolume(std::string_view name, float volume);
    void SwitchVolume(std::string_view name);
    bool IsMute(std::string_view name) const;

    Event<const std::string&> Changed;

protected:
    void Start() override { Load(); }

private:
    std::string PrefKey(std::string_view name) const { return std::string(PARAM_PREFIX) + std::string(name); }

    std::shared_ptr<AudioMixer> _mixer;
    std::vector<std::string> _volumeParams;
    PlayerPrefs* _prefs = nullptr;
};

} // namespace twinspot
