#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "services/audio/AudioData.h"

namespace twinspot {

class Audio;
class AudioPlayer;
class AudioPool;
class Container;
class MainThemeController;
class PlayerPrefs;

// Sound effects by name. The table maps a sound name to its clips (entries sharing a name form one
// group); each play picks one enabled clip at random. Players come from the AudioPool on the same node;
// the global sound switch is the preference "IsSoundOn" (1 or 0, on by default) and drives the output
// volume. A name that is not in the table, or whose clips are all disabled, plays nothing.
// Set-up runs when the component wakes: give it the preference store and the audio output first.
class AudioManager final : public ComponentOf<AudioManager>, public ISoundEffects {
public:
    static constexpr std::string_view SOUND_ON_PREF_NAME = "IsSoundOn";

    AudioManager() = default;

    void Inject(Container& container);
    void SetPrefs(PlayerPrefs* prefs) { _prefs = prefs; }
    void SetAudio(Audio* audio) { _audio = audio; }
    void SetSounds(std::vector<AudioData> sounds) { _sounds = std::move(sounds); }
    // The scene's switch of the two table warnings (a missing name, a group with every clip disabled).
    // Despite its name, setting it turns the warnings on; they are off by default, so that a table
    // without some optional sound stays quiet.
    void SetDisableWarnings(bool disable) { _disableWarnings = disable; }

    // Builds the table, reads and applies the switch, fills the pool and sets up the theme player.
    // Once; Awake calls it.
    void Setup();
    // Merges a group into the table in use (sounds that arrive after set-up).
    void AddSound(const AudioData& sound);

    // Plays one clip of the group on an idle player; dropped when every player is busy.
    void PlayOnce(std::string_view id) override;
    // A player loaded with a clip of the group, for the caller to drive and hand back with Delete; a
    // new player is made when none is idle. nullptr when the group has nothing to play.
    AudioPlayer* TryGetSoundManaged(std::string_view id);
    void PlayTheme(std::string_view id);
    void StopTheme();

    bool IsSoundOn() const { return _isSoundOn; }
    void SetIsSoundOn(bool on);
    void SwitchSoundOnOff() { SetIsSoundOn(!_isSoundOn); }

    Event<bool> SoundOnOffSwitched;
    // A group joined the table after set-up (its sound arrived); listeners take its name.
    Event<const std::string&> SoundAdded;

protected:
    void Awake() override { Setup(); }

private:
    void SetAudioMute();
    const std::vector<ClipData>* TryFindData(std::string_view id) const;
    const ClipData* GetDataRandom(const std::vector<ClipData>& clips) const;
    const ClipData* Pick(std::string_view id) const;
    void Warn(std::string_view message) const;

    bool _disableWarnings = false;
    std::vector<AudioData> _sounds;
    Fresh<Ref<AudioPool>> _pool;
    Fresh<Ref<MainThemeController>> _themeController;
    Fresh<bool, true> _isSoundOn;
    Fresh<std::map<std::string, std::vector<ClipData>, std::less<>>> _audioData;
    PlayerPrefs* _prefs = nullptr;
    Audio* _audio = nullptr;
    Fresh<bool> _setUp;
    // Reused by the random pick so that a play allocates nothing.
    mutable Fresh<std::vector<const ClipData*>> _enabledClips;
};

} // namespace twinspot
