/*
 * Adds the click sound component to a button and hands it the audio manager.
 */
#include "scenes/audio/ClickSound.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioManager.h"
#include "services/audio/UIPlaySoundOnButtonClick.h"

namespace twinspot::ClickSound {

void Add(Button& button, AudioManager* audio, const char* sound) {
    auto* click = button.GetNode().AddComponent<UIPlaySoundOnButtonClick>();
    click->SetAudioManager(audio);
    // With null the component keeps the sound name it starts with.
    if (sound != nullptr) {
        click->SetSoundName(sound);
    }
}

} // namespace twinspot::ClickSound
