/*
 * Opens and closes a panel of buttons by animating the background's height and the buttons' scales
 * together. Initialize sets the closed state, OnClick toggles it and is ignored while an animation
 * runs, and LateUpdate closes an open panel on a press outside it. Open and Close each cancel the
 * held animation before building a new one, so two animations do not drive the same nodes. In the
 * tutorial the exit button does nothing.
 */
#include "ui/gameplay/SettingsButtonsPanel.h"

#include <algorithm>

#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/flow/SequenceFuture.h"
#include "core/futures/FuturePool.h"
#include "core/signals/SignalBus.h"
#include "engine/animation/RectVectorEasingFuture.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/gameplay/HeldFuture.h"

namespace twinspot {
namespace {

using Ease = EasingFunction::Ease;

FuturePtr ScaleButton(Node& button, float from, float to, float time) {
    auto future = FuturePool::Take<ScaleTransformFuture>();
    future->Initialize(&button, Vector3(from, from, 1.0f), Vector3(to, to, 1.0f), Ease::Linear, time);
    return future;
}

} // namespace

void SettingsButtonsPanel::SetElements(Node* background, Image* closeButton, std::vector<Node*> buttons,
                                       const Timing& timing) {
    _background = background;
    _closeButton = closeButton;
    _buttons.clear();
    for (Node* button : buttons) {
        _buttons.emplace_back(button);
    }
    _timing = timing;
}

void SettingsButtonsPanel::Inject(Container& container) {
    _signalBus = container.TryResolve<SignalBus>().get();
    _gameplayManager = container.TryResolve<GameplayManager>().get();
}

// Level number 0 marks the tutorial; without a gameplay manager the panel acts as on an ordinary
// level.
bool SettingsButtonsPanel::IsTutorial() const {
    return _gameplayManager != nullptr && _gameplayManager->LevelNumber() == 0;
}

bool SettingsButtonsPanel::IsAnimating() const {
    return HeldFuture::IsRunning(_mainFuture);
}

// Closes the panel at once, without animation. The tutorial state is read here, so Inject has to
// come first for the exit button to be greyed out.
void SettingsButtonsPanel::Initialize() {
    StopAnimation();
    for (const auto& button : _buttons) {
        if (Node* node = button.Get()) {
            node->SetActive(false);
        }
    }
    SetHeight(_timing.closedHeight);
    _isOpened = false;
    // The colour, not the tint: the button's press feedback owns the tint. In the tutorial the exit is
    // greyed out and takes no taps (its disabled tint is left neutral: the grey colour shows it).
    if (Image* close = _closeButton.Get()) {
        close->SetColor(IsTutorial() ? _grayscaleMaterial : Color::White());
        if (auto* button = close->GetNode().GetComponent<Button>()) {
            button->SetInteractable(!IsTutorial());
            button->SetDisabledColor(Color::White());
        }
    }
}

void SettingsButtonsPanel::OnClick() {
    if (IsAnimating()) {
        return;
    }
    if (_isOpened) {
        Close();
    } else {
        Open();
    }
}

void SettingsButtonsPanel::OnExitClick() {
    if (IsTutorial()) {
        return;
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(OpenExitConfirmWindowSignal{});
    }
    // While the panel is still opening or closing, the exit request goes out but the animation is
    // left to finish.
    if (!IsAnimating() && _isOpened) {
        Close();
    }
}

void SettingsButtonsPanel::SetHeight(float height) {
    if (Node* background = _background.Get()) {
        background->SetSizeDelta({background->SizeDelta().x, height});
    }
}

void SettingsButtonsPanel::StopAnimation() { HeldFuture::Cancel(_mainFuture); }

void SettingsButtonsPanel::Open() {
    StopAnimation();
    // Set at the start rather than the end, so a press outside can already close the panel while
    // it opens.
    _isOpened = true;
    Node* background = _background.Get();
    std::vector<FuturePtr> parts;
    if (background != nullptr) {
        auto grow = FuturePool::Take<ScaleSizeEasingFuture>();
        grow->Initialize(background, background->SizeDelta(), {background->SizeDelta().x, _timing.openedHeight},
                         Ease::Linear, _timing.openTime);
        parts.push_back(grow);
    }
    // These steps run one after another while the background grows alongside: with a delay of 0.1
    // s, 0.2 s per button and three buttons, the last one reaches full size after 0.7 s.
    std::vector<FuturePtr> steps{FutureUtils::Wait(_timing.appearButtonDelay, false)};
    for (const auto& button : _buttons) {
        // The step runs later, so it holds a Ref and looks the node up again in case it was
        // destroyed meanwhile.
        Ref<Node> target = button;
        steps.push_back(FutureUtils::ActonFuture([target] {
            if (Node* node = target.Get()) {
                // Scaled to zero before activation, or the button would show at its old size until
                // its own animation starts.
                node->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
                node->SetActive(true);
            }
        }));
        if (Node* node = button.Get()) {
            steps.push_back(ScaleButton(*node, 0.0f, 1.0f, _timing.appearButtonTime));
        }
    }
    parts.push_back(FutureUtils::SequenceFuture(steps));
    // A composite of the panel's own, since pooled parts may serve someone else once they have
    // ended and IsAnimating would then report on a foreign animation.
    _mainFuture = std::make_shared<CompositeFuture>(parts);
    _mainFuture->Run();
}

void SettingsButtonsPanel::Close() {
    StopAnimation();
    _isOpened = false;
    std::vector<FuturePtr> parts;
    if (Node* background = _background.Get()) {
        auto shrink = FuturePool::Take<ScaleSizeEasingFuture>();
        shrink->Initialize(background, background->SizeDelta(), {background->SizeDelta().x, _timing.closedHeight},
                           Ease::Linear, _timing.openTime);
        parts.push_back(FutureUtils::Delay(_timing.disappearButtonDelay, false, shrink));
    }
    std::vector<FuturePtr> steps;
    // Last button first, the reverse of opening. Inactive buttons are skipped, so they add no time
    // to the closing.
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it) {
        Node* node = it->Get();
        if (node == nullptr || !node->ActiveSelf()) {
            continue;
        }
        steps.push_back(ScaleButton(*node, 1.0f, 0.0f, _timing.disappearButtonTime));
        Ref<Node> target = *it;
        steps.push_back(FutureUtils::ActonFuture([target] {
            if (Node* hidden = target.Get()) {
                hidden->SetActive(false);
            }
        }));
    }
    parts.push_back(FutureUtils::SequenceFuture(steps));
    _mainFuture = std::make_shared<CompositeFuture>(parts);
    _mainFuture->Run();
}

void SettingsButtonsPanel::LateUpdate() {
    if (!_isOpened) {
        return;
    }
    const Input& input = Engine().GetInput();
    bool pressed = input.GetMouseButtonDown(0);
    for (int i = 0; i < input.TouchCount() && !pressed; ++i) {
        pressed = input.GetTouch(i).phase == TouchPhase::Began;
    }
    if (!pressed) {
        return;
    }
    Raycaster::RaycastAll(GetNode().GetStage(), input.PointerPosition(), _cachedRaycastList);
    const Node* background = _background.Get();
    // A hit anywhere in the stack counts, not just the topmost, so a press on a button lying over
    // the background keeps the panel open.
    const bool onPanel = std::any_of(_cachedRaycastList.begin(), _cachedRaycastList.end(),
                                     [background](const RaycastHit& hit) { return hit.node == background; });
    if (!onPanel) {
        Close();
    }
}

void SettingsButtonsPanel::OnDestroy() { StopAnimation(); }

} // namespace twinspot
