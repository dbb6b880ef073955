/*
 * Keeps a balance text in step with one currency. Init subscribes to the currency, and each change
 * leads through UpdateText to a sequence that grows the text, counts and shrinks it again. Write
 * records every amount it shows, which gives an interrupted count its next starting point. The
 * shake is separate: Update drives it frame by frame and it moves this component's own node, while
 * the pulse scales the text's node.
 */
#include "economy/rewards/UICurrencyUpdater.h"

#include <cmath>

#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "core/utils/EngineRandom.h"
#include "core/utils/Format.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"

namespace twinspot {
namespace {

// Counts a shown amount towards a target on the game clock, writing every step.
class CountFuture final : public TimerFuture {
public:
    CountFuture& Initialize(std::function<void(float)> write, float from, float to, float time) {
        _write = std::move(write);
        _from = from;
        _to = to;
        _time = time;
        return *this;
    }

protected:
    void OnRun() override { StartTimer(_time); }
    // Linear steps: from 100 to 200, half of the time elapsed writes 150.
    void OnTimerTick(ITimer& ticking) override { _write(_from + (_to - _from) * ClampProgress(ticking.Elapsed() / _time)); }
    void OnComplete() override {
        TimerFuture::OnComplete();
        // The last tick may fall short of the target, so a normal end writes it exactly. A
        // cancelled count stays at the amount it reached, from which the next one continues.
        if (_write && !IsCancelled()) {
            _write(_to);
        }
        // The callback captures the updater, so a finished future must not keep it.
        _write = nullptr;
    }

private:
    std::function<void(float)> _write;
    float _from = 0.0f;
    float _to = 0.0f;
    float _time = 0.0f;
};

} // namespace

// Every shake is offset from this position and returns to it, so it is taken before any shake
// moves the node.
void UICurrencyUpdater::Awake() { _startPosition = GetNode().AnchoredPosition(); }

void UICurrencyUpdater::Shake() {
    GetNode().SetAnchoredPosition(_startPosition);
    _shakeLeft = _settings.duration;
    // Zero makes the next Update jolt at once unless the shake is already over by then.
    _shakeStep = 0.0f;
    _direction = EngineRandom::Range(0.0f, 360.0f);
}

void UICurrencyUpdater::Update() {
    if (_shakeLeft <= 0.0f) {
        return;
    }
    const float delta = Time::DeltaTime();
    _shakeLeft -= delta;
    if (_shakeLeft <= 0.0f) {
        _shakeLeft = 0.0f;
        GetNode().SetAnchoredPosition(_startPosition);
        return;
    }
    _shakeStep -= delta;
    if (_shakeStep > 0.0f) {
        return;
    }
    // The default 15 gives a jolt about every 0.067 s, at most one per frame. A vibrato of zero or
    // less makes the step as long as the shake, which leaves a single jolt.
    _shakeStep = _settings.vibrato > 0 ? 1.0f / static_cast<float>(_settings.vibrato) : _settings.duration;
    // Each jolt goes roughly the other way from the last.
    _direction += 180.0f + EngineRandom::Range(-_settings.randomness, _settings.randomness);
    // The fade follows the time left: with 0.375 s of 0.75 s remaining, a strength of 7 moves the
    // display by 3.5 before rounding.
    const float fade = _settings.fadeOut && _settings.duration > 0.0f ? _shakeLeft / _settings.duration : 1.0f;
    const float radians = _direction * 3.14159265f / 180.0f;
    Vector2 offset{std::cos(radians) * _settings.strength * fade, std::sin(radians) * _settings.strength * fade};
    if (_settings.snapping) {
        offset = {std::round(offset.x), std::round(offset.y)};
    }
    GetNode().SetAnchoredPosition(_startPosition + offset);
}

void UICurrencyUpdater::Start() {
    if (Text* text = _text.Get()) {
        // Has to come before Init, whose text update resets the scale to the measured value.
        _measured.textScale = text->GetNode().LocalScale();
    }
    if (_settings.autoInit) {
        Init();
    }
}

void UICurrencyUpdater::Init() {
    // Dropped before the lookup, so repeated calls do not stack subscriptions and a switch to an
    // unknown id no longer follows the old currency.
    _currencyUpdated.Disconnect();
    _currency = _currencies != nullptr ? _currencies->GetCurrency(_currencyId) : nullptr;
    if (_currency == nullptr) {
        return;
    }
    _shownAmount = _currency->Amount();
    _currencyUpdated = _currency->Updated.Add(this, &UICurrencyUpdater::OnUpdated);
    UpdateText(true);
}

void UICurrencyUpdater::Setup(std::string currencyId) {
    _currencyId = std::move(currencyId);
    Init();
}

void UICurrencyUpdater::Write(float amount) {
    // The unrounded amount is kept, and only the text is rounded: 1234.5 is shown as 1235.
    _shownAmount = amount;
    if (Text* text = _text.Get()) {
        text->SetText(_settings.prefix + Format::NumberWithSpace(std::llround(amount)) + _settings.postfix);
    }
}

bool UICurrencyUpdater::IsCounting() const { return _animation && !_animation->IsDone() && !_animation->IsCancelled(); }

void UICurrencyUpdater::UpdateText(bool fast) {
    // Stopping first restores the resting scale and fixes the shown amount. If a count from 100 to
    // 200 has reached 150 when the balance becomes 300, the new count runs from 150 to 300.
    StopAnimations();
    if (_currency == nullptr) {
        return;
    }
    Text* text = _text.Get();
    if (fast || text == nullptr) {
        Write(_currency->Amount());
        return;
    }
    Node& node = text->GetNode();
    auto grow = FuturePool::Take<ScaleTransformFuture>();
    grow->Initialize(&node, _measured.textScale * _settings.scaleUp, EasingFunction::Ease::Linear,
                     _settings.scaleChangeDuration);
    auto count = FuturePool::Take<CountFuture>();
    count->Initialize([this](float amount) { Write(amount); }, _shownAmount, _currency->Amount(),
                      _settings.updatingDuration);
    auto shrink = FuturePool::Take<ScaleTransformFuture>();
    shrink->Initialize(&node, _measured.textScale * _settings.scaleUp, _measured.textScale,
                       EasingFunction::Ease::Linear, _settings.scaleChangeDuration);
    // The steps run one after another, by default 0.1 s, 0.5 s and 0.1 s, so the number changes
    // only while the text is enlarged.
    _animation = FutureUtils::SequenceFuture({grow, count, shrink});
    _animation->Run();
}

// The difference is ignored because UpdateText reads the whole balance, so several quick changes
// cannot add up wrongly.
void UICurrencyUpdater::OnUpdated(float) { UpdateText(false); }

void UICurrencyUpdater::StopAnimations() {
    if (auto animation = std::move(_animation)) {
        animation->Cancel();
    }
    if (Text* text = _text.Get()) {
        // A cancelled pulse can stop anywhere between the resting and the enlarged scale, so the
        // scale is put back by hand.
        text->GetNode().SetLocalScale(_measured.textScale);
    }
}

void UICurrencyUpdater::OnDisable() {
    StopAnimations();
    if (_shakeLeft > 0.0f) {
        _shakeLeft = 0.0f;
        // Ends a running shake at rest, so the display is not left displaced.
        GetNode().SetAnchoredPosition(_startPosition);
    }
}

// Both the running count and the subscription call back into this object, so both end before it
// goes.
void UICurrencyUpdater::OnDestroy() {
    StopAnimations();
    _currencyUpdated.Disconnect();
}

} // namespace twinspot
