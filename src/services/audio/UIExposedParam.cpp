#include "services/audio/UIExposedParam.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Node.h"
#include "services/audio/ExposedAudioParams.h"

namespace twinspot {

void UIExposedParam::RemapReferences(const CloneMap& map) {
    _on = map.Map(_on);
    _off = map.Map(_off);
}

void UIExposedParam::Start() {
    if (ExposedAudioParams* params = _exposedAudio.Get()) {
        params->Changed.Add(this, &UIExposedParam::OnChanged);
        _listening = true;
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
    if (ExposedAudioParams* params = _exposedAudio.Get(); params != nullptr && _listening) {
        params->Changed.Remove(this, &UIExposedParam::OnChanged);
    }
    _listening = false;
    DisposableBehaviour::Dispose();
}

void UIExposedParam::OnChanged(const std::string& name) {
    if (name == _paramName) {
        Refresh();
    }
}

void UIExposedParam::Refresh() {
    const ExposedAudioParams* params = _exposedAudio.Get();
    const bool muted = params != nullptr && params->IsMute(_paramName);
    if (Node* node = _on.Get()) {
        node->SetActive(!muted);
    }
    if (Node* node = _off.Get()) {
        node->SetActive(muted);
    }
}

} // namespace twinspot
