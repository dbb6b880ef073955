/*
 * Asks for confirmation before a match is given up, driven by signals from the bus and by its two
 * button handlers. An open request scales the panel up and makes the clicks elsewhere ignored;
 * closing reverses both, and the exit path also fires the signal that loses the game. The opened
 * flag changes as soon as an animation starts, while the held future tells whether that animation
 * still runs. Elements and the bus must be set before Initialize, which subscribes and fills the
 * texts.
 */
#include "ui/gameplay/UIExitWindow.h"

#include <functional>

#include "core/di/Container.h"
#include "core/futures/IFuture.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/gameplay/HeldFuture.h"
#include "ui/gameplay/PopupTween.h"
#include "ui/gameplay/ScreenTexts.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot {
namespace {

} // namespace

UIExitWindow::~UIExitWindow() { Dispose(); }

void UIExitWindow::SetElements(Node* backgroundRect, Image* backdrop, std::array<Text*, 4> texts) {
    _backgroundRect = backgroundRect;
    _image = backdrop;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        _texts[i] = texts[i];
    }
    ResetVisuals();
}

void UIExitWindow::SetTiming(float maxAlpha, float appearTime, float disappearTime) {
    _maxAlpha = maxAlpha;
    _appearTime = appearTime;
    _disappearTime = disappearTime;
}

void UIExitWindow::Inject(Container& container) {
    _signalBus = container.Resolve<SignalBus>().get();
    _localisationManager = container.TryResolve<LocalisationManager>().get();
}

void UIExitWindow::ResetVisuals() {
    if (Node* panel = _backgroundRect.Get()) {
        panel->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    }
    if (Image* backdrop = _image.Get()) {
        backdrop->SetAlpha(0.0f);
        backdrop->SetRaycastTarget(false);
    }
}

void UIExitWindow::Initialize() {
    // Initialize may run for each match: the subscriptions are made only when Dispose has emptied
    // the list, so no handler is registered twice.
    if (_connections.Empty() && _signalBus != nullptr) {
        _connections.Add(_signalBus->Subscribe(this, &UIExitWindow::OnOpenRequest));
        _connections.Add(_signalBus->Subscribe(this, &UIExitWindow::OnGameFinished));
        _connections.Add(_signalBus->Subscribe(this, &UIExitWindow::OnRoundSwitched));
    }
    // The order must match the texts array given to SetElements, as both are walked by the same
    // index.
    const char* keys[] = {TEXT_HEADER, TEXT_WARNING, TEXT_BUTTON_CONTINUE, TEXT_BUTTON_EXIT};
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        if (Text* text = _texts[i].Get()) {
            text->SetText(ScreenTexts::Localised(_localisationManager, keys[i]));
        }
    }
}

void UIExitWindow::Dispose() { _connections.Clear(); }

void UIExitWindow::OnDestroy() {
    HeldFuture::Cancel(_mainFuture);
    Dispose();
}

bool UIExitWindow::IsAnimating() const {
    return HeldFuture::IsRunning(_mainFuture);
}

void UIExitWindow::OnOpenRequest(const OpenExitConfirmWindowSignal&) {
    if (IsAnimating()) {
        return;
    }
    Open();
}

void UIExitWindow::OnContinueClick() {
    if (IsAnimating() || !_isOpened) {
        return;
    }
    Close(false);
}

// Unlike continue, this also works while the opening animation runs. A second click does nothing,
// because Close clears the opened flag at once.
void UIExitWindow::OnExitClick() {
    if (!_isOpened) {
        return;
    }
    Close(true);
}

// Skips the animation check, so a window still growing is closed too.
void UIExitWindow::OnGameFinished(const GameFinishedSignal&) {
    if (_isOpened) {
        Close(false);
    }
}

void UIExitWindow::OnRoundSwitched(const RoundSwitchedSignal&) {
    if (_isOpened) {
        Close(false);
    }
}

void UIExitWindow::Open() {
    _isOpened = true;
    if (Image* backdrop = _image.Get()) {
        backdrop->SetRaycastTarget(true);
    }
    Animate(1.0f, _maxAlpha, _appearTime, {});
    SetIgnoreClicks(true);
}

void UIExitWindow::Close(bool exitGame) {
    _isOpened = false;
    if (Image* backdrop = _image.Get()) {
        backdrop->SetRaycastTarget(false);
    }
    if (!exitGame) {
        Animate(0.0f, 0.0f, _disappearTime, {});
        SetIgnoreClicks(false);
        return;
    }
    // The game is lost only after the closing animation, and clicks are accepted again after that
    // signal, not before it.
    Animate(0.0f, 0.0f, _disappearTime, [this] {
        if (_signalBus != nullptr) {
            _signalBus->Fire(ExitAndLoseGameSignal{});
        }
        SetIgnoreClicks(false);
    });
}

void UIExitWindow::Animate(float scale, float alpha, float time, std::function<void()> after) {
    // Two running tweens would drive the same scale and alpha, so the previous one is cancelled
    // first.
    HeldFuture::Cancel(_mainFuture);
    _mainFuture = PopupTween::ScaleAndFade(_backgroundRect.Get(), _image.Get(), scale, alpha, time, std::move(after));
}

void UIExitWindow::SetIgnoreClicks(bool ignore) {
    if (_signalBus != nullptr) {
        _signalBus->Fire(IgnoreClicksSignal{ignore});
    }
}

} // namespace twinspot
