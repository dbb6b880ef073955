/*
 * Shows the energy state the controller pushes: Start notes the bar's resting place, subscribes
 * and feeds itself one first notification, and each notification picks the unlimited or the normal
 * look. Update runs apart from that and rewrites the countdown while _isTimerOn is set. The bar
 * slides through a pooled future, and _moveRunning tells whether that future still belongs to the
 * widget. Nodes and texts may be unset, in which case their part is skipped.
 */
#include "economy/energy/UIEnergyBarUpdater.h"

#include <cmath>
#include <cstdio>

#include "core/futures/FuturePool.h"
#include "economy/energy/EnergyController.h"
#include "engine/animation/RectVectorEasingFuture.h"

namespace twinspot {
namespace {

using Seconds = std::chrono::duration<double>;

void SetShown(const Ref<Node>& node, bool shown) {
    if (Node* target = node.Get()) {
        target->SetActive(shown);
    }
}

void SetShown(const Ref<Text>& text, bool shown) {
    if (Text* target = text.Get()) {
        target->GetNode().SetActive(shown);
    }
}

// Writes only when the text changes, so the per-frame timer does not rebuild it every frame.
void WriteText(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.Get(); target != nullptr && target->GetText() != value) {
        target->SetText(value);
    }
}

} // namespace

void UIEnergyBarUpdater::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // Disconnected first, so that no notification can start a new move after StopMove has ended
    // the current one.
    _energyUpdate.Disconnect();
    StopMove();
    DisposableBehaviour::Dispose();
}

std::string UIEnergyBarUpdater::FormatCountdown(double seconds) {
    // Rounds down to whole seconds: 90.7 becomes 90 and prints as "01:30".
    const auto whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0LL;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return std::string(text, static_cast<std::size_t>(length));
}

void UIEnergyBarUpdater::Start() {
    if (Node* bar = _bar.Get()) {
        // Must be read before the first MoveBar, which may shift the bar away from this full
        // position.
        _startPosition = bar->AnchoredPosition();
    }
    SetTimerHolderShown(false);
    SetShown(_fullHolder, false);
    if (_controller == nullptr) {
        return;
    }
    _energyUpdate = _controller->EnergyUpdateNotify.Add(this, &UIEnergyBarUpdater::OnEnergyUpdateNotify);
    OnEnergyUpdateNotify(_controller->CurrentAmount() / static_cast<float>(_controller->MaxAmount()), true);
}

void UIEnergyBarUpdater::Update() {
    if (_isTimerOn && _controller != nullptr) {
        WriteTimer();
    }
}

void UIEnergyBarUpdater::OnEnergyUpdateNotify(float fraction, bool instant) {
    if (_controller->IsInfinityTimeOn()) {
        // The look is switched once, on entering the unlimited state; repeated notifications only
        // refresh the time. Entering writes no timer text itself, since Update does so once
        // _isTimerOn is set.
        if (!_isInfinity) {
            _isInfinity = true;
            SetShown(_infinityIcon, true);
            SetShown(_amountText, false);
            SetShown(_fullHolder, false);
            SetTimerHolderShown(true);
            MoveBar(1.0f, instant);
        } else {
            WriteTimer();
        }
        return;
    }
    _isInfinity = false;
    SetShown(_amountText, true);
    SetShown(_infinityIcon, false);
    const float amount = _controller->CurrentAmount();
    const bool full = amount >= static_cast<float>(_controller->MaxAmount());
    SetTimerHolderShown(!full);
    SetShown(_fullHolder, full);
    WriteText(_amountText, std::to_string(std::lround(amount)) + "/" + std::to_string(_controller->MaxAmount()));
    MoveBar(fraction, instant);
    // A running match overrides the choice made above: both holders are hidden, and clearing
    // _isTimerOn stops the per-frame writing.
    if (_controller->IsMatchActive()) {
        SetTimerHolderShown(false);
        SetShown(_fullHolder, false);
    }
}

void UIEnergyBarUpdater::MoveBar(float fraction, bool instant) {
    Node* bar = _bar.Get();
    if (bar == nullptr) {
        return;
    }
    const float t = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    // Interpolates from empty to full: with the border at x = -200, the start at x = 0 and t =
    // 0.3, the target is x = -140.
    const Vector2 target = _borderPosition + (_startPosition - _borderPosition) * t;
    // The controller repeats its notification every frame: a move already heading there goes on.
    if (!instant && _moveRunning && _moveTarget == target) {
        return;
    }
    StopMove();
    if (instant) {
        bar->SetAnchoredPosition(target);
        return;
    }
    if (bar->AnchoredPosition() == target) {
        return;
    }
    _moveTarget = target;
    _move = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
    _move->Initialize(bar, bar->AnchoredPosition(), target, EasingFunction::Ease::Linear, MOVE_DURATION);
    _move->AddListener(IFuture::Listener::Bind(this, &UIEnergyBarUpdater::OnMoveEnded));
    // Set before Run, so that a move ending inside Run leaves the flag as OnMoveEnded cleared it.
    _moveRunning = true;
    _move->Run();
}

void UIEnergyBarUpdater::StopMove() {
    // A pooled future that ended may already serve someone else: only a running one is ours to cancel.
    if (_moveRunning) {
        // The listener goes and the flag is cleared before Cancel, so the cancellation cannot come
        // back through OnMoveEnded.
        _move->RemoveListener(IFuture::Listener::Bind(this, &UIEnergyBarUpdater::OnMoveEnded));
        _moveRunning = false;
        _move->Cancel();
    }
    _move.reset();
}

void UIEnergyBarUpdater::OnMoveEnded(IFuture&) {
    _moveRunning = false;
}

void UIEnergyBarUpdater::SetTimerHolderShown(bool shown) {
    _isTimerOn = shown;
    SetShown(_timerHolder, shown);
}

void UIEnergyBarUpdater::WriteTimer() {
    const UtcTime now = _controller->Clock().UtcNow();
    const DateTime nowDate = DateTime::FromUtcTime(now);
    // With an unlimited start at 12:00, a duration of one hour and the clock at 12:20, the timer
    // reads "40:00".
    const Ticks left = _isInfinity ? _controller->InfinityEnergyStartTimestamp() +
                                         Ticks(std::chrono::hours(_controller->InfinityEnergyDurationHours())) - nowDate
                                   : _controller->NextRefillTimestamp() - nowDate;
    WriteText(_timerText, FormatCountdown(Seconds(left).count()));
}

} // namespace twinspot
