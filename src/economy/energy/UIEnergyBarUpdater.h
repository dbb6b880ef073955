#pragma once

#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/futures/IFuture.h"
#include "core/utils/Vector2.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace twinspot {

class EnergyController;
class TranslateAnchoredPositionEasingFuture;

// The energy widget of the map: a bar that slides between its start position (full) and a border
// position (empty), the amount text "amount/maximum", the unlimited icon, and a timer that counts down
// to the next regeneration or, in the unlimited state, to its end (minutes:seconds). The full holder (when
// given) takes the timer's place while the energy is at its maximum outside the unlimited state.
class UIEnergyBarUpdater final : public ComponentOf<UIEnergyBarUpdater, DisposableBehaviour> {
public:
    static constexpr float MOVE_DURATION = 0.25f;

    UIEnergyBarUpdater() = default;

    void SetController(EnergyController* controller) { _controller = controller; }
    void SetBar(Node* bar) { _bar = bar; }
    void SetBorderPosition(Vector2 position) { _borderPosition = position; }
    void SetAmountText(Text* text) { _amountText = text; }
    void SetInfinityIcon(Node* icon) { _infinityIcon = icon; }
    void SetTimerText(Text* text) { _timerText = text; }
    void SetTimerHolder(Node* holder) { _timerHolder = holder; }
    void SetFullHolder(Node* holder) { _fullHolder = holder; }

    bool IsTimerOn() const { return _isTimerOn; }
    bool IsInfinity() const { return _isInfinity; }
    bool IsBarMoving() const { return _moveRunning; }

    // Stops listening to the controller and stops the bar's move.
    void Dispose() override;

    // "mm:ss" of a span in seconds (whole minutes, so an hour is "60:00"); negative spans read "00:00".
    static std::string FormatCountdown(double seconds);

protected:
    void Start() override;
    void Update() override;

private:
    void OnEnergyUpdateNotify(float fraction, bool instant);
    void MoveBar(float fraction, bool instant);
    void StopMove();
    void OnMoveEnded(IFuture& move);
    void SetTimerHolderShown(bool shown);
    void WriteTimer();

    EnergyController* _controller = nullptr;
    Ref<Node> _bar;
    Vector2 _borderPosition;
    Ref<Text> _amountText;
    Ref<Node> _infinityIcon;
    Ref<Text> _timerText;
    Ref<Node> _timerHolder;
    Ref<Node> _fullHolder;

    Fresh<Vector2> _startPosition;
    Fresh<bool> _isInfinity;
    Fresh<bool> _isTimerOn;
    // The last move of the bar; it is cancelled only while it still runs.
    Fresh<std::shared_ptr<TranslateAnchoredPositionEasingFuture>> _move;
    Fresh<bool> _moveRunning;
    Fresh<Vector2> _moveTarget;
    Fresh<Connection> _energyUpdate;
};

} // namespace twinspot
