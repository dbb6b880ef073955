#pragma once

#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Node;
class VibrationManager;

// The vibration switch of the settings: shows the on or the off object for the manager's state and
// follows its changes; the button bound to Switch toggles it.
class UIVibration final : public ComponentOf<UIVibration, DisposableBehaviour> {
public:
    UIVibration() = default;
    UIVibration(const UIVibration& other)
        : ComponentOf<UIVibration, DisposableBehaviour>(other), _vibrationManager(other._vibrationManager),
          _on(other._on), _off(other._off) {}

    void SetVibrationManager(VibrationManager* manager) { _vibrationManager = manager; }
    void SetOnOff(Node* on, Node* off) {
        _on = on;
        _off = off;
    }
    void RemapReferences(const CloneMap& map) override;

    void Switch();
    void Dispose() override;

protected:
    void Start() override;

private:
    void Refresh();

    Ref<VibrationManager> _vibrationManager;
    Ref<Node> _on;
    Ref<Node> _off;
    bool _listening = false;
};

} // namespace twinspot
