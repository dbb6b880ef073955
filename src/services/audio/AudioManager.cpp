/*
 * Resolves a sound name to a random enabled clip and hands it to a pooled player or to the theme
 * controller. Setup builds the table, applies the stored sound switch and then finds the pool and
 * the theme controller on the node; until it has run, the play calls find neither and do nothing.
 * The switch acts on the output volume, and the play calls do not look at it.
 */
#include "services/audio/AudioManager.h"

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/utils/EngineRandom.h"
#include "engine/audio/Audio.h"
#include "engine/frame/EngineContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "services/audio/AudioPlayer.h"
#include "services/audio/AudioPool.h"
#include "services/audio/MainThemeController.h"

namespace twinspot {

void AudioManager::Inject(Container& container) {
    _prefs = container.Resolve<PlayerPrefs>().get();
    // Kept as a raw pointer, like the preferences, so the manager does not keep it alive. Without
    // one in the container, an output set earlier stays, or else Setup takes the engine's.
    if (const auto audio = container.TryResolve<Audio>()) {
        _audio = audio.get();
    }
}

void AudioManager::Setup() {
    if (_setUp) {
        return;
    }
    for (const AudioData& entry : _sounds) {
        AddSound(entry);
    }
    // Set only after the authored groups are in, because AddSound raises SoundAdded once this is
    // true.
    _setUp = true;
    if (_audio == nullptr) {
        _audio = &Engine().GetAudio();
    }
    // A missing preference reads 1, so sound starts on; a stored value other than 1 means off, and
    // SetAudioMute writes it back as 0.
    _isSoundOn = _prefs == nullptr || _prefs->GetInt(SOUND_ON_PREF_NAME, 1) == 1;
    SetAudioMute();
    _pool = GetNode().GetComponent<AudioPool>();
    if (AudioPool* pool = _pool.Get()) {
        pool->Preload();
    } else {
        Log::Error("AudioManager", "no AudioPool on the node: no sound will play");
    }
    _themeController = GetNode().GetComponent<MainThemeController>();
    if (MainThemeController* theme = _themeController.Get()) {
        theme->Setup();
    }
}

void AudioManager::AddSound(const AudioData& sound) {
    auto& clips = _audioData[sound.Id];
    clips.insert(clips.end(), sound.Clips.begin(), sound.Clips.end());
    if (_setUp) {
        SoundAdded.Invoke(sound.Id);
    }
}

void AudioManager::PlayOnce(std::string_view id) {
    AudioPool* pool = _pool.Get();
    AudioPlayer* player = pool != nullptr ? pool->TrySpawn() : nullptr;
    if (player == nullptr) {
        return;
    }
    if (const ClipData* clip = Pick(id)) {
        // The player returns itself to the pool when the clip's length has passed.
        player->PlayOnce(*clip);
    } else {
        pool->Despawn(player);
    }
}

AudioPlayer* AudioManager::TryGetSoundManaged(std::string_view id) {
    AudioPool* pool = _pool.Get();
    AudioPlayer* player = pool != nullptr ? pool->Spawn() : nullptr;
    if (player == nullptr) {
        return nullptr;
    }
    if (const ClipData* clip = Pick(id)) {
        // Loading starts no timer, so the player stays out of the pool until the caller hands it
        // back.
        player->LoadData(*clip);
        return player;
    }
    pool->Despawn(player);
    return nullptr;
}

void AudioManager::PlayTheme(std::string_view id) {
    MainThemeController* theme = _themeController.Get();
    if (theme == nullptr) {
        return;
    }
    if (const ClipData* clip = Pick(id)) {
        theme->Play(*clip);
    }
}

void AudioManager::StopTheme() {
    if (MainThemeController* theme = _themeController.Get()) {
        theme->Stop();
    }
}

void AudioManager::SetIsSoundOn(bool on) {
    _isSoundOn = on;
    SetAudioMute();
}

void AudioManager::SetAudioMute() {
    if (_audio != nullptr) {
        _audio->SetVolume(_isSoundOn ? 1.0f : 0.0f);
    }
    SoundOnOffSwitched.Invoke(_isSoundOn);
    if (_prefs != nullptr) {
        _prefs->SetInt(SOUND_ON_PREF_NAME, _isSoundOn ? 1 : 0);
    }
}

const std::vector<ClipData>* AudioManager::TryFindData(std::string_view id) const {
    if (const auto found = _audioData.find(id); found != _audioData.end()) {
        return &found->second;
    }
    Warn("Can't find data with id '" + std::string(id) + "'");
    return nullptr;
}

const ClipData* AudioManager::GetDataRandom(const std::vector<ClipData>& clips) const {
    _enabledClips.clear();
    for (const ClipData& clip : clips) {
        if (!clip.IsDisabled) {
            _enabledClips.push_back(&clip);
        }
    }
    if (_enabledClips.empty()) {
        Warn("It seems like there are sounds exist but disabled");
        return nullptr;
    }
    // With three clips and the first disabled, Range(0, 2) must give 0 or 1, so its upper bound
    // has to be exclusive. The pointer leads into the table and is good only until AddSound grows
    // that group.
    return _enabledClips[static_cast<std::size_t>(EngineRandom::Range(0, static_cast<int>(_enabledClips.size())))];
}

const ClipData* AudioManager::Pick(std::string_view id) const {
    const auto* clips = TryFindData(id);
    return clips != nullptr ? GetDataRandom(*clips) : nullptr;
}

void AudioManager::Warn(std::string_view message) const {
    if (_disableWarnings) {
        Log::Warning("AudioManager", message);
    }
}

} // namespace twinspot
