/*
 * Moves two curtains between closed and open and reports when they arrive. Show, Hide and
 * SetCurtains all go through Switch, which flips the state first and then either places the
 * curtains at once or runs a move and a fold side by side. Positions come from the screen width at
 * the time of the call. A cancelled animation doesn't run its callback.
 */
#include "ui/results/UiMiddleScreen.h"

#include "core/di/Container.h"
#include "engine/frame/EngineContext.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "ui/results/UiTweens.h"

namespace twinspot {

void UiMiddleScreen::Inject(Container& container) {
    if (auto sounds = container.TryResolve<ISoundEffects>()) {
        _audioManager = sounds.get();
    }
}

void UiMiddleScreen::SetCurtains(Node* left, Node* right) {
    _leftCurtain = left;
    _rightCurtain = right;
    StopAnimations();
    // Switch returns early when the state is unchanged, so the state is set to closed to make it
    // really place the curtains open.
    _isShowing = true;
    Switch(false, true, {});
}

void UiMiddleScreen::Awake() {
    if (Node* canvas = _canvas.Get()) {
        canvas->SetActive(true);
    }
}

void UiMiddleScreen::OnDestroy() { StopAnimations(); }

void UiMiddleScreen::StopAnimations() {
    if (auto animation = std::move(_animation)) {
        animation->Cancel();
    }
}

void UiMiddleScreen::Place(Node& curtain, float x, float scaleX) const {
    const Vector3 position = curtain.Position();
    curtain.SetPosition({x, position.y, position.z});
    const Vector3 scale = curtain.LocalScale();
    curtain.SetLocalScale({scaleX, scale.y, scale.z});
}

void UiMiddleScreen::Switch(bool show, bool fast, std::function<void()> endCallback) {
    if (_isShowing == show) {
        if (endCallback) {
            endCallback();
        }
        return;
    }
    Node* blocker = _blocker.Get();
    // The blocker goes on before closing starts and off only once opening has finished, so it
    // covers the screen during both.
    if (show && blocker != nullptr) {
        blocker->SetActive(true);
    }
    _isShowing = show;
    // This has to be read before StopAnimations, which gives up the animation.
    const bool interrupted = _animation && !_animation->IsDone() && !_animation->IsCancelled();
    StopAnimations();

    Node* left = _leftCurtain.Get();
    Node* right = _rightCurtain.Get();
    const auto finish = [this, show, endCallback = std::move(endCallback)] {
        if (Node* node = _blocker.Get(); node != nullptr && !show) {
            node->SetActive(false);
        }
        if (endCallback) {
            endCallback();
        }
    };
    if (left == nullptr || right == nullptr) {
        finish();
        return;
    }
    if (fast) {
        PlaceAll(*left, *right, show);
        finish();
        return;
    }
    // The screen may have changed size since the curtains last moved: unless a switch was stopped half
    // way, they start from where the state they leave puts them now.
    if (!interrupted) {
        PlaceAll(*left, *right, !show);
    }
    if (_audioManager != nullptr) {
        _audioManager->PlayOnce("curtains");
    }
    // With a width of 1080, closing moves the left curtain from -540 to 0 and the right one from
    // 1620 to 1080.
    const auto width = static_cast<float>(Engine().GetScreen().Width());
    const float scaleX = show ? 1.0f : 0.0f;
    const auto move = [](Node& curtain, float x) {
        const Vector2 from = curtain.Position().XY();
        return UiTweens::Move(curtain, from, {x, from.y}, DURATION);
    };
    const auto fold = [this, scaleX](Node& curtain) {
        const Vector3 scale = curtain.LocalScale();
        return UiTweens::Scale(curtain, scale, {scaleX, scale.y, scale.z}, DURATION, _curve);
    };
    FuturePtr rightFold = fold(*right);
    // All four parts last DURATION, so the end of this fold stands for the end of the switch.
    // Cancelling is filtered out, because the curtains haven't arrived then.
    rightFold->AddListener([finish](IFuture& ended) {
        if (!ended.IsCancelled()) {
            finish();
        }
    });
    _animation = UiTweens::Together({move(*left, LeftX(show, width)), move(*right, RightX(show, width)), fold(*left),
                                     rightFold});
    _animation->Run();
}

void UiMiddleScreen::PlaceAll(Node& left, Node& right, bool closed) const {
    const auto width = static_cast<float>(Engine().GetScreen().Width());
    const float scaleX = closed ? 1.0f : 0.0f;
    Place(left, LeftX(closed, width), scaleX);
    Place(right, RightX(closed, width), scaleX);
}

} // namespace twinspot
