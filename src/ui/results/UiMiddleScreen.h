#pragma once

#include <functional>
#include <memory>

#include "core/easing/EasingFunction.h"
#include "core/futures/IFuture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "gameplay/states/screens/IMiddleScreen.h"

namespace twinspot {

class Container;
class ISoundEffects;

// The curtains that close over the screen while a match loads and ends. The left curtain's pivot is its
// outer (left) edge and the right one's its right edge, both in world (screen) x: closed they stand at
// 0 and the screen width, each covering half; open they wait outside the screen, folded to zero width.
// While closed, an input blocker covers the screen.
class UiMiddleScreen final : public ComponentOf<UiMiddleScreen>, public IMiddleScreen {
public:
    static constexpr float DURATION = 1.0f;

    void Inject(Container& container);
    void SetSoundEffects(ISoundEffects* sounds) { _audioManager = sounds; }
    // The two curtains; they are put open at once.
    void SetCurtains(Node* left, Node* right);
    void SetCurve(EasingFunction::Ease curve) { _curve = curve; }
    // The curtains' root: enabled when the screen wakes.
    void SetCanvas(Node* canvas) { _canvas = canvas; }
    void SetBlocker(Node* blocker) { _blocker = blocker; }

    // True while the curtains are closed or closing.
    bool IsShowing() const { return _isShowing; }

    void Show(std::function<void()> endCallback) override { Switch(true, false, std::move(endCallback)); }
    void Hide(std::function<void()> endCallback) override { Switch(false, false, std::move(endCallback)); }
    // Closes (show) or opens the curtains; fast sets them at once. When they already are in that state the
    // callback runs at once. A switch started while another runs stops it; the stopped switch's callback
    // is dropped, since its curtains never arrive.
    void Switch(bool show, bool fast, std::function<void()> endCallback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopAnimations();
    void Place(Node& curtain, float x, float scaleX) const;
    // Both curtains where the state puts them on the current screen.
    void PlaceAll(Node& left, Node& right, bool closed) const;
    // World x of each curtain's outer edge: closed at the screen's edges, open half a width beyond them.
    static float LeftX(bool closed, float width) { return closed ? 0.0f : -width / 2.0f; }
    static float RightX(bool closed, float width) { return closed ? width : 1.5f * width; }

    ISoundEffects* _audioManager = nullptr;
    Ref<Node> _leftCurtain;
    Ref<Node> _rightCurtain;
    EasingFunction::Ease _curve = EasingFunction::Ease::EaseInOutQuad;
    Ref<Node> _canvas;
    Ref<Node> _blocker;
    // The running switch: a copy starts closed, without one.
    Fresh<bool, true> _isShowing;
    Fresh<std::shared_ptr<IFuture>> _animation;
};

} // namespace twinspot
