/*
 * Mirrors the vibration manager's state in an on and an off node. Switch does not touch the nodes
 * itself: the manager's MuteChanged leads back to Refresh.
 */
#include "services/audio/UIVibration.h"

#include "services/audio/VibrationManager.h"

namespace twinspot {

void UIVibration::Start() {
    if (VibrationManager* manager = _vibrationManager.Get()) {
        _muteChanged = manager->MuteChanged.Add(this, &UIVibration::Refresh);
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
    _muteChanged.Disconnect();
    DisposableBehaviour::Dispose();
}

void UIVibration::Refresh() {
    const VibrationManager* manager = _vibrationManager.Get();
    // Without a manager the switch shows as off.
    const bool on = manager != nullptr && manager->IsOn();
    _onOff.Show(on);
}

} // namespace twinspot
