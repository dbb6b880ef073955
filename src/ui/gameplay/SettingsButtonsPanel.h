#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "engine/ui/Raycaster.h"

namespace twinspot {

class Container;
class GameplayManager;
class IFuture;
class Image;
class Node;
class SignalBus;

// The collapsible settings panel of the match: a background that grows to show its buttons one by one
// and shrinks to hide them, and the exit button (grey and inert in the tutorial level). A press
// anywhere outside the open panel closes it.
class SettingsButtonsPanel final : public ComponentOf<SettingsButtonsPanel> {
public:
    struct Timing {
        float closedHeight = 120.0f;
        float openedHeight = 420.0f;
        float openTime = 0.25f;
        float closeTime = 0.25f;
        float appearButtonTime = 0.12f;
        float appearButtonDelay = 0.05f;
        float disappearButtonTime = 0.08f;
        float disappearButtonDelay = 0.1f;
    };

    SettingsButtonsPanel() = default;

    void SetElements(Node* background, Image* closeButton, std::vector<Node*> buttons, const Timing& timing);
    // The colour standing for the grey material of the exit button in the tutorial level.
    void SetGrayscale(Color tint) { _grayscaleMaterial = tint; }
    void Inject(Container& container);

    // Hides every button, collapses the panel and greys the exit button on level 0.
    void Initialize();
    // The panel's toggle: ignored while an animation runs.
    void OnClick();
    void OnExitClick();

    bool IsOpened() const { return _isOpened; }
    bool IsAnimating() const;
    bool IsTutorial() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Open();
    void Close();
    void StopAnimation();
    void SetHeight(float height);

    Ref<Node> _background;
    Ref<Image> _closeButton;
    std::vector<Ref<Node>> _buttons;
    Timing _timing;
    Color _grayscaleMaterial{0.55f, 0.55f, 0.55f, 1.0f};
    Fresh<bool> _isOpened;
    Fresh<std::shared_ptr<IFuture>> _mainFuture;
    Fresh<std::vector<RaycastHit>> _cachedRaycastList;
    Fresh<SignalBus*> _signalBus;
    Fresh<const GameplayManager*> _gameplayManager;
};

} // namespace twinspot
