#include "services/audio/UIPlaySoundOnButtonClick.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioManager.h"

namespace twinspot {

void UIPlaySoundOnButtonClick::Start() {
    if (auto* button = GetNode().GetComponent<Button>()) {
        _button = button;
        _clickToken = button->OnClick().Add(this, &UIPlaySoundOnButtonClick::OnClick).Release();
    }
}

void UIPlaySoundOnButtonClick::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (Button* button = _button.Get(); button != nullptr && _clickToken != 0) {
        button->OnClick().Remove(_clickToken);
    }
    _clickToken = 0;
    DisposableBehaviour::Dispose();
}

void UIPlaySoundOnButtonClick::OnClick() {
    if (AudioManager* manager = _audioManager.Get()) {
        manager->PlayOnce(_soundName);
    }
}

} // namespace twinspot
