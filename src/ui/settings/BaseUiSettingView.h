#pragma once

#include <memory>

#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class IFuture;
class Image;
class Node;

// The shared look of the settings windows: opening grows the panel from nothing while the full-screen
// backdrop fades in to its alpha; closing shrinks and fades it out. While a window is open the match
// ignores taps and the backdrop takes the presses meant for what lies under it. The window's own node
// is active only while it is shown or animating, so hidden windows leave no texts or buttons behind.
class BaseUiSettingView : public WindowBase {
public:
    BaseUiSettingView() = default;

    // backgroundImage dims the screen; windowTransform is the panel that grows and shrinks.
    void SetWindowElements(Image* backgroundImage, Node* windowTransform);
    void SetTiming(float maxAlpha, float appearTime, float disappearTime);

    // Opens with the appear animation; OnFinishShow runs when it ends.
    void Show() override;
    // Closes the window (ForceHide).
    void Hide() override;
    // Closes with the disappear animation; taps reach the match again at once.
    void ForceHide();

    bool IsShown() const { return _isShown; }
    bool IsAnimating() const;

protected:
    virtual void OnFinishShow() {}
    void OnDestroy() override;

private:
    void ResetVisuals();
    // Whether the window takes presses (its backdrop and everything on its panel).
    void SetBlocking(bool blocking);
    void SetIgnoreClicks(bool ignore);

    float _maxAlpha = 0.7f;
    float _appearTime = 0.2f;
    float _disappearTime = 0.15f;
    Ref<Image> _backgroundImage;
    Ref<Node> _windowTransform;
    Fresh<std::shared_ptr<IFuture>> MainFuture;
    Fresh<bool> _isShown;
};

} // namespace twinspot
