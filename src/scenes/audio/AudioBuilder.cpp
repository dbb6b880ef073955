/*
 * Assembles the main scene's sound: a mixer with a music and an effects group, one node that
 * carries the sound components, and the container bindings through which other code reaches them.
 * The node is configured while inactive and woken in one step, then the sound library fills the
 * manager, and only after that are the components bound. Each exposed volume has the same name as
 * its mixer group.
 */
#include "scenes/audio/AudioBuilder.h"

#include "core/di/Borrowed.h"
#include "core/di/Container.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioMixer.h"
#include "engine/frame/EngineContext.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "gameplay/states/screens/IThemeMusic.h"
#include "gameplay/states/screens/IVibration.h"
#include "progression/levels/ThemeController.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioPlayer.h"
#include "services/audio/AudioPool.h"
#include "services/audio/ExposedAudioParams.h"
#include "services/audio/MainThemeController.h"
#include "services/audio/SoundLibrary.h"
#include "services/audio/VibrationManager.h"

namespace twinspot::AudioBuilder {

Audio Build(Node& parent, Container& container) {
    Audio audio;
    PlayerPrefs* prefs = container.Resolve<PlayerPrefs>().get();

    audio.mixer = std::make_shared<AudioMixer>("Main", parent.GetStage().Context().GetAudio());
    const auto music = audio.mixer->AddGroup(MUSIC_CHANNEL);
    const auto sfx = audio.mixer->AddGroup(SFX_CHANNEL);
    audio.mixer->ExposeVolume(MUSIC_CHANNEL, music);
    audio.mixer->ExposeVolume(SFX_CHANNEL, sfx);

    // Built inactive: the components set themselves up when the node wakes, once configured.
    Node* node = parent.AddChild("Audio");
    node->SetActive(false);
    // The pool gets this node as the prefab for its players, so its source, player and default
    // effects group are in place before it is handed over. It is switched off by itself and stays
    // so when the parent wakes.
    Node* playerTemplate = node->AddChild("AudioPlayerTemplate");
    playerTemplate->SetActive(false);
    playerTemplate->AddComponent<AudioSource>();
    playerTemplate->AddComponent<AudioPlayer>()->SetDefaultMixer(sfx);

    auto* pool = node->AddComponent<AudioPool>();
    pool->SetPlayerPrefab(playerTemplate);
    pool->SetPreloadedSoundsAmount(POOL_SIZE);
    node->AddComponent<MainThemeController>();
    audio.manager = node->AddComponent<AudioManager>();
    audio.manager->SetPrefs(prefs);
    audio.volumes = node->AddComponent<ExposedAudioParams>();
    audio.volumes->SetPrefs(prefs);
    audio.volumes->SetMixer(audio.mixer);
    audio.volumes->SetVolumeParams({MUSIC_CHANNEL, SFX_CHANNEL});
    audio.vibration = node->AddComponent<VibrationManager>();
    audio.vibration->SetPrefs(prefs);
    audio.themes = node->AddComponent<ThemeController>();
    audio.themes->SetAudioManager(audio.manager);
    // Both themes go through the music group, so the one exposed music volume governs both.
    audio.themes->SetMixerGroup(ThemeController::MENU_THEME, music);
    audio.themes->SetMixerGroup(ThemeController::GAMEPLAY_THEME, music);
    node->SetActive(true);

    auto library = std::make_shared<SoundLibrary>();
    library->Load(*container.Resolve<Addressables>(), *audio.manager);
    container.BindInstance<SoundLibrary>(library);

    // The node holds these components, so the container gets them as borrowed, unlike the library,
    // whose shared_ptr it receives. Two type arguments bind one object under its class and its
    // interface.
    container.BindInstance<AudioManager, ISoundEffects>(Borrowed(*audio.manager));
    container.BindInstance<VibrationManager, IVibration>(Borrowed(*audio.vibration));
    container.BindInstance<ThemeController, IThemeMusic>(Borrowed(*audio.themes));
    container.BindInstance<ExposedAudioParams>(Borrowed(*audio.volumes));
    return audio;
}

} // namespace twinspot::AudioBuilder
