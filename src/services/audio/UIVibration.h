#pragma once

#include "core/events/Connection.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "services/audio/OnOffNodes.h"

namespace twinspot {

class VibrationManager;

// The vibration switch of the settings: shows the on or the off object for the manager's state and
// follows its changes; the button bound to Switch toggles it.
class UIVibration final : public ComponentOf<UIVibration, DisposableBehaviour> {
public:
    UIVibration() = default;

    void SetVibrationManager(VibrationManager* manager) { _vibrationManager = manager; }
    void SetOnOff(Node* on, Node* off) { _onOff.Set(on, off); }

    void Switch();
    void Dispose() override;

protected:
    void Start() override;

private:
    void Refresh();

    Ref<VibrationManager> _vibrationManager;
    OnOffNodes _onOff;
    Fresh<Connection> _muteChanged;
};

} // namespace twinspot
