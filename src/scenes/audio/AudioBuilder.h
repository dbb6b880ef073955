#pragma once

#include <memory>

namespace twinspot {

class AudioManager;
class AudioMixer;
class Container;
class ExposedAudioParams;
class Node;
class ThemeController;
class VibrationManager;

// The sound of the main scene: one "Audio" node holding the player pool (its template inactive under
// it), the audio manager with the content's sounds, the mixer volumes ("Music" and "Sfx" channels),
// the vibration manager and the theme controller, which starts the map music on its first frame.
// Bound in the container: AudioManager (also as ISoundEffects), VibrationManager (also as IVibration),
// ThemeController (also as IThemeMusic), ExposedAudioParams and the SoundLibrary that fills the manager.
// Node names: "Audio", "AudioPlayerTemplate".
namespace AudioBuilder {

constexpr const char* MUSIC_CHANNEL = "Music";
constexpr const char* SFX_CHANNEL = "Sfx";
constexpr int POOL_SIZE = 25;

struct Audio {
    AudioManager* manager = nullptr;
    VibrationManager* vibration = nullptr;
    ThemeController* themes = nullptr;
    ExposedAudioParams* volumes = nullptr;
    std::shared_ptr<AudioMixer> mixer;
};

// Needs PlayerPrefs and Addressables in the container. List SoundLibrary::Preloads(audio) with the scene so
// that the sounds are decoded before it is built (otherwise each joins when it arrives).
Audio Build(Node& parent, Container& container);

} // namespace AudioBuilder
} // namespace twinspot
