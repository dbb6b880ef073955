/*
 * Keeps an on and an off node in step with one mixer parameter. Switch only asks for the toggle;
 * the display follows through Changed, which OnChanged filters by parameter name. Start refreshes
 * once itself, to show the state that holds before any change.
 */
#include "services/audio/UIExposedParam.h"

#include "services/audio/ExposedAudioParams.h"

namespace twinspot {

void UIExposedParam::Start() {
    if (ExposedAudioParams* params = _exposedAudio.Get()) {
        _changed = params->Changed.Add(this, &UIExposedParam::OnChanged);
    }
    Refresh();
}

void UIExposedParam::Switch() {
    if (ExposedAudioParams* params = _exposedAudio.Get()) {
        params->SwitchVolume(_paramName);
    }
}

void UIExposedParam::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _changed.Disconnect();
    DisposableBehaviour::Dispose();
}

void UIExposedParam::OnChanged(const std::string& name) {
    if (name == _paramName) {
        Refresh();
    }
}

void UIExposedParam::Refresh() {
    const ExposedAudioParams* params = _exposedAudio.Get();
    // Without a params object the switch shows as on.
    const bool muted = params != nullptr && params->IsMute(_paramName);
    _onOff.Show(!muted);
}

} // namespace twinspot
