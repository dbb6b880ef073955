#pragma once

#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class AudioManager;

// Plays a named sound ("OpenClick" unless set) whenever the button on the same node is clicked.
class UIPlaySoundOnButtonClick final : public ComponentOf<UIPlaySoundOnButtonClick, DisposableBehaviour> {
public:
    static constexpr const char* DEFAULT_SOUND_NAME = "OpenClick";

    UIPlaySoundOnButtonClick() = default;

    void SetSoundName(std::string name) { _soundName = std::move(name); }
    void SetAudioManager(AudioManager* manager) { _audioManager = manager; }

    void Dispose() override;

protected:
    void Start() override;

private:
    void OnClick();

    std::string _soundName = DEFAULT_SOUND_NAME;
    Ref<AudioManager> _audioManager;
    Fresh<Connection> _click;
};

} // namespace twinspot
