#pragma once

#include "core/events/Connection.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Object.h"
#include "services/audio/OnOffNodes.h"

namespace twinspot {

class VibrationManager;

// The vibration switch of the settings: shows the on or the off object for the manager's state and
// follows its changes; the button bound to Switch toggles it.
class UIVibration final : public ComponentOf<UIVibration, DisposableBehaviour> {
public:
    UIVibration() = default;
    UIVibration(const UIVibration& other)
        : ComponentOf<UIVibration, DisposableBehaviour>(other), _vibrationManager(other._vibrationManager),
          _onOff(other._onOff) {}

    void SetVibrationManager(VibrationManager* manager) { _vibrationManager = manager; }
    void SetOnOff(Node* on, Node* off) { _onOff.Set(on, off); }
    void RemapReferences(const CloneMap& map) override { _onOff.Remap(map); }

    void Switch();
    void Dispose() override;

protected:
    void Start() override;

private:
    void Refresh();

    Ref<VibrationManager> _vibrationManager;
    OnOffNodes _onOff;
    Connection _muteChanged;
};

} // namespace twinspot
