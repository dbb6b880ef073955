#include "services/audio/UIVibration.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Node.h"
#include "services/audio/VibrationManager.h"

namespace twinspot {

void UIVibration::RemapReferences(const CloneMap& map) {
    _on = map.Map(_on);
    _off = map.Map(_off);
}

void UIVibration::Start() {
    if (VibrationManager* manager = _vibrationManager.Get()) {
        manager->MuteChanged.Add(this, &UIVibration::Refresh);
        _listening = true;
    }
    Refresh();
}

void UIVibration::Switch() {
    if (VibrationManager* manager = _vibrationManager.Get()) {
        manager->Switch();
    }
}

void UIVibration::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (VibrationManager* manager = _vibrationManager.Get(); manager != nullptr && _listening) {
        manager->MuteChanged.Remove(this, &UIVibration::Refresh);
    }
    _listening = false;
    DisposableBehaviour::Dispose();
}

void UIVibration::Refresh() {
    const VibrationManager* manager = _vibrationManager.Get();
    const bool on = manager != nullptr && manager->IsOn();
    if (Node* node = _on.Get()) {
        node->SetActive(on);
    }
    if (Node* node = _off.Get()) {
        node->SetActive(!on);
    }
}

} // namespace twinspot
