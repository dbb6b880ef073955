/*
 * Turns clicks of the button on its node into PlayOnce calls, from Start until Dispose disconnects
 * the listener. The manager is looked up at each click, so one set after Start is used as well.
 */
#include "services/audio/UIPlaySoundOnButtonClick.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioManager.h"

namespace twinspot {

void UIPlaySoundOnButtonClick::Start() {
    if (auto* button = GetNode().GetComponent<Button>()) {
        _click = button->OnClick().Add(this, &UIPlaySoundOnButtonClick::OnClick);
    }
}

void UIPlaySoundOnButtonClick::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _click.Disconnect();
    DisposableBehaviour::Dispose();
}

void UIPlaySoundOnButtonClick::OnClick() {
    if (AudioManager* manager = _audioManager.Get()) {
        manager->PlayOnce(_soundName);
    }
}

} // namespace twinspot
