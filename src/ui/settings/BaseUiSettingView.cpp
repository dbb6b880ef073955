/*
 * Opens and closes a window with one scale-and-fade tween at a time, held in MainFuture, while
 * _isShown turns repeated calls into no-ops. Show and ForceHide each cancel the running tween
 * before starting their own, so a close during opening takes over from it. SetWindowElements also
 * puts the window into its hidden state, so it belongs before the first Show.
 */
#include "ui/settings/BaseUiSettingView.h"

#include "core/futures/IFuture.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/gameplay/HeldFuture.h"
#include "ui/gameplay/PopupTween.h"

namespace twinspot {

void BaseUiSettingView::SetWindowElements(Image* backgroundImage, Node* windowTransform) {
    _backgroundImage = backgroundImage;
    _windowTransform = windowTransform;
    ResetVisuals();
}

void BaseUiSettingView::SetTiming(float maxAlpha, float appearTime, float disappearTime) {
    _maxAlpha = maxAlpha;
    _appearTime = appearTime;
    _disappearTime = disappearTime;
}

bool BaseUiSettingView::IsAnimating() const { return HeldFuture::IsRunning(MainFuture); }

void BaseUiSettingView::ResetVisuals() {
    if (Node* panel = _windowTransform.Get()) {
        panel->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    }
    if (Image* background = _backgroundImage.Get()) {
        background->SetAlpha(0.0f);
    }
    GetNode().SetActive(false);
}

void BaseUiSettingView::Show() {
    if (_isShown) {
        return;
    }
    _isShown = true;
    SetIgnoreClicks(true);
    GetNode().SetActive(true);
    SetBlocking(true);
    WindowBase::Show();
    // A closing tween left running would go on shrinking the panel and then deactivate the node
    // activated above.
    HeldFuture::Cancel(MainFuture);
    MainFuture = PopupTween::ScaleAndFade(_windowTransform.Get(), _backgroundImage.Get(), 1.0f, _maxAlpha,
                                          _appearTime, [this] { OnFinishShow(); });
}

void BaseUiSettingView::Hide() { ForceHide(); }

void BaseUiSettingView::ForceHide() {
    if (!_isShown) {
        return;
    }
    // Cleared when closing starts, not when it ends, so a Show during the disappear animation is
    // accepted and reverses it.
    _isShown = false;
    // The closing window lets presses through at once, to what lies under it.
    SetBlocking(false);
    HeldFuture::Cancel(MainFuture);
    // The node has to stay active while the panel shrinks, so only the end callback deactivates
    // it.
    MainFuture = PopupTween::ScaleAndFade(_windowTransform.Get(), _backgroundImage.Get(), 0.0f, 0.0f,
                                          _disappearTime, [this] { GetNode().SetActive(false); });
    SetIgnoreClicks(false);
    WindowBase::Hide();
}

// The tween's callbacks capture this, so they must not outlive the window.
void BaseUiSettingView::OnDestroy() { HeldFuture::Cancel(MainFuture); }

void BaseUiSettingView::SetBlocking(bool blocking) {
    CanvasGroup* group = GetNode().GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = GetNode().AddComponent<CanvasGroup>();
    }
    group->SetBlocksRaycasts(blocking);
}

void BaseUiSettingView::SetIgnoreClicks(bool ignore) {
    if (signalBus != nullptr) {
        signalBus->Fire(IgnoreClicksSignal{ignore});
    }
}

} // namespace twinspot
