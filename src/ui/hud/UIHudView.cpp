/*
 * Carries an optional level number from the play signal through TryStart, FlyEnergy and
 * FinishFlight, which opens that level or, without a number, fires StartGamePlaySignal.
 * _mainFuture is the state this path shares: while it is set, a further play signal is ignored,
 * and FinishFlight or Dispose resets it. Beside that path, Update refreshes the buttons and the
 * advertisement look, with flags that keep it from redoing finished work each frame. Inject must
 * come before Start, which subscribes, records the flying icon's home position and hooks up the
 * coin balance.
 */
#include "ui/hud/UIHudView.h"

#include <algorithm>
#include <string>

#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/log/Log.h"
#include "core/futures/FuturePool.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "core/utils/MathUtils.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/energy/EnergyController.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/ScaleBounceTransformFuture.h"
#include "engine/animation/TranslatePositionEasingFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "configs/RemoteConfigController.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "platform/reachability/IReachability.h"
#include "services/ads/Advertisement.h"
#include "progression/levels/LevelController.h"
#include "ui/results/UINotEnoughEnergy.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {

void UIHudView::Inject(Container& container) {
    _container = &container;
    _levelController = container.Resolve<LevelController>();
    _energy = container.Resolve<EnergyController>();
    _reachability = container.TryResolve<IReachability>();
    _currencies = container.TryResolve<CurrencyManager>();
    _signalBus = container.Resolve<SignalBus>();
    _profile = container.TryResolve<PlayerProfile>();
    _config = container.TryResolve<RemoteConfigController>();
    _advertisement = container.TryResolve<Advertisement>();
}

// Without a bus there are no receivers, so the buttons that depend on this stay hidden.
template <class Signal>
bool UIHudView::HasReceiver() const {
    return _signalBus && _signalBus->SubscriberCount<Signal>() > 0;
}

template <class Signal>
void UIHudView::Send() const {
    if (_signalBus) {
        _signalBus->Fire(Signal{});
    }
}

void UIHudView::Start() {
    if (_signalBus && _signals.Empty()) {
        _signals.Add(_signalBus->Subscribe<PlayButtonPressSignal>(this, &UIHudView::OnPlayButtonPress));
        _signals.Add(_signalBus->Subscribe<EnterGlobalMapSignal>(this, &UIHudView::OnEnterGlobalMap));
    }
    if (Node* flying = _view.flyingEnergy.Get()) {
        // Recorded before a flight can move the icon, because FinishFlight returns it to this
        // point. Only x and y are kept.
        _startEnergyPos = Vector2{flying->Position().x, flying->Position().y};
        flying->SetActive(false);
    }
    if (_currencies != nullptr) {
        _coins = _currencies->GetCurrency("Soft");
    }
    if (_coins != nullptr) {
        _coinsUpdated = _coins->Updated.Add(this, &UIHudView::ShowCoins);
        // ShowCoins ignores its argument and reads the balance itself, so the zero is a filler.
        // This call fills the counter before the first change event.
        ShowCoins(0.0f);
    }
    _refreshPending = true;
}

void UIHudView::OnEnable() {
    // Clearing the flag makes Update write the reward again after each showing, so a changed
    // configuration value is picked up then.
    _adRewardWritten = false;
    _refreshPending = true;
}

void UIHudView::Update() {
    // Checked in the first frame after being shown rather than at once: by then the windows that start in
    // the same frame have subscribed too.
    if (_refreshPending) {
        _refreshPending = false;
        RefreshButtons();
    }
    ShowAdsAvailability();
    // The reward is known once the configuration has arrived; until then the text keeps its placeholder.
    if (_adRewardWritten || _config == nullptr || !_config->DataLoaded) {
        return;
    }
    _adRewardWritten = true;
    if (Text* text = _view.adRewardText.Get()) {
        text->SetText("+" + Format::NumberWithSpace(_config->CommonConfig.adReward));
    }
}

void UIHudView::RefreshButtons() {
    const auto show = [](const Ref<Node>& button, bool shown) {
        if (Node* node = button.Get()) {
            node->SetActive(shown);
        }
    };
    show(_view.addEnergyButton, HasReceiver<OpenPreBoosterOffersSignal>());
    show(_view.addCoinsButton, HasReceiver<OpenBankSignal>());
    show(_view.settingsButton, HasReceiver<OpenSettingWindowSignal>());
    show(_view.adsButton, HasReceiver<RequestAdSignal>());
    show(_view.tournamentButton, IsTournamentUnlocked() && HasReceiver<TournamentPressSignal>());
}

void UIHudView::ShowAdsAvailability() {
    const Node* button = _view.adsButton.Get();
    // A hidden button skips the readiness query; its look catches up in the first Update after it
    // is shown again.
    if (button == nullptr || !button->ActiveSelf()) {
        return;
    }
    // Without the advertising facade there is nothing to ask in advance: the press's answer tells.
    const bool ready = _advertisement == nullptr || _advertisement->IsRewardedVideoReady();
    // _adsLookShown tells "not drawn yet" from "drawn". Without it, a first result equal to the
    // initial _adsReadyShown would be skipped and the button would keep its built look.
    if (_adsLookShown && ready == _adsReadyShown) {
        return;
    }
    _adsLookShown = true;
    _adsReadyShown = ready;
    if (Image* icon = _view.adsIcon.Get()) {
        icon->SetColor(ready ? Color::White() : NO_VIDEO_TINT);
    }
    if (Node* reward = _view.adsReward.Get()) {
        reward->SetActive(ready);
    }
    if (Node* noVideo = _view.adsNoVideo.Get()) {
        noVideo->SetActive(!ready);
    }
}

bool UIHudView::IsTournamentUnlocked() const {
    // The comparison is strict: a last level id of 3 keeps the button hidden and 4 unlocks it. A
    // missing profile counts as locked.
    return _profile != nullptr && _profile->Data().PlayerProgress.LastLevelId() > TOURNAMENT_MIN_LAST_LEVEL;
}

void UIHudView::Play() {
    if (_levelController) {
        _levelController->OpenLastPlayView();
    }
}

void UIHudView::PressOpenSettings() { Send<OpenSettingWindowSignal>(); }

void UIHudView::PressAddEnergyButton() { Send<OpenPreBoosterOffersSignal>(); }

void UIHudView::PressAddCoinsButton() { Send<OpenBankSignal>(); }

void UIHudView::OnTournamentButtonPressed() { Send<TournamentPressSignal>(); }

void UIHudView::OnAdsButtonPressed() { Send<RequestAdSignal>(); }

void UIHudView::OnEnterGlobalMap(const EnterGlobalMapSignal&) {
    ShowCoins(0.0f);
    RefreshButtons();
}

void UIHudView::OnPlayButtonPress(const PlayButtonPressSignal& signal) {
    // A second flight would replace _mainFuture and start the icon again midway, so a press during
    // the flight is dropped.
    if (IsEnergyFlying()) {
        return;
    }
    TryStart(signal.levelNumber);
}

void UIHudView::TryStart(std::optional<std::int32_t> level) {
    // Both refusals keep a retry of this step: the connection-error view's Retry and the energy window's
    // purchase run it again, unless the view is gone by then.
    const auto retry = [self = Ref<UIHudView>(this), level] {
        if (UIHudView* hud = self.Get()) {
            hud->TryStart(level);
        }
    };
    // The connection is checked before the energy, and a retry passes both checks again: a player
    // who comes back online without enough energy then meets the energy window. A missing
    // reachability service counts as online.
    if (_reachability && !_reachability->IsOnline()) {
        _signalBus->Fire(ConnectionErrorSignal{retry});
        return;
    }
    if (!_energy->IsEnergyEnough()) {
        if (auto window = _container != nullptr ? _container->TryResolve<UINotEnoughEnergy>() : nullptr) {
            window->Show(retry);
        } else {
            Log::Error("UIHudView", "energy is short and there is no not-enough-energy window");
        }
        return;
    }
    FlyEnergy(level);
}

void UIHudView::FlyEnergy(std::optional<std::int32_t> level) {
    Node* flying = _view.flyingEnergy.Get();
    Node* panelIcon = _view.energyPanelIcon.Get();
    // The flight is decoration only: without the icon or its starting point the level starts at
    // once.
    if (flying == nullptr || panelIcon == nullptr) {
        FinishFlight(level);
        return;
    }
    flying->SetActive(true);
    const Vector3 from3 = panelIcon->Position();
    const Vector2 from{from3.x, from3.y};
    Node* target = _view.disappearEnergyTarget.Get();
    // Without a target the icon ends where it began, and the fade and bounce still play.
    const Vector3 to3 = target != nullptr ? target->Position() : from3;
    auto move = FuturePool::Take<TranslatePositionEasingFuture>();
    move->Initialize(flying, from, Vector2{to3.x, to3.y}, EasingFunction::Ease::Linear,
                     MathUtils::GetBezierMovementFunction(_view.offset), _view.energyMoving);
    std::vector<FuturePtr> parts{move};
    if (Image* image = _view.flyingEnergyImage.Get()) {
        auto fade = FuturePool::Take<ImageAlphaEasingFuture>();
        fade->Initialize(image, 1.0f, 0.0f, _view.disappearEnergy);
        parts.push_back(fade);
    }
    auto bounce = FuturePool::Take<ScaleBounceTransformFuture>();
    bounce->Initialize(flying, Vector3{_view.bounceScaleFactor, _view.bounceScaleFactor, 1.0f}, _view.bounceScaleTime);
    parts.push_back(bounce);
    // Move, fade and bounce form one composite, and the wait follows it as the second step, so the
    // level starts only after both. With the default values the fade (0.35) is shorter than the
    // move (0.45).
    _mainFuture = FutureUtils::SequenceFuture(
        {std::make_shared<CompositeFuture>(parts), FutureUtils::Wait(_view.wait, false)});
    // The listener is attached before Run so that it cannot miss the completion. It captures a
    // bare this, which is why Dispose cancels the sequence.
    _mainFuture->AddListener([this, level](IFuture&) { FinishFlight(level); });
    _mainFuture->Run();
}

void UIHudView::FinishFlight(std::optional<std::int32_t> level) {
    // Reset before the level is opened, so IsEnergyFlying is already false for code that runs in
    // response. FlyEnergy also comes here directly without having started a future.
    _mainFuture.reset();
    if (Node* flying = _view.flyingEnergy.Get()) {
        flying->SetActive(false);
        flying->SetPosition(Vector3{_startEnergyPos.x, _startEnergyPos.y, 0.0f});
        // Position, scale and alpha are all put back because the flight changes each of them;
        // otherwise the next flight would begin with a faded or enlarged icon.
        flying->SetLocalScale(1.0f);
    }
    if (Image* image = _view.flyingEnergyImage.Get()) {
        image->SetAlpha(1.0f);
    }
    if (level) {
        _levelController->OpenPlayView(*level);
    } else {
        _signalBus->Fire(StartGamePlaySignal{});
    }
}

void UIHudView::ShowCoins(float) {
    // The counter's box holds six digits at the built size; a longer balance stays on one line in a
    // smaller size instead of wrapping at a group separator.
    static constexpr float FITTING_CHARACTERS = 6.0f;
    if (Text* text = _view.coinsText.Get(); text != nullptr && _coins != nullptr) {
        // The built size is read once, before the first shrinking. Reading it on each call would
        // shrink an already reduced size again.
        if (_coinsFontSize <= 0.0f) {
            _coinsFontSize = text->FontSize();
        }
        const std::string amount = Format::NumberWithSpace(static_cast<std::int64_t>(_coins->Amount()));
        text->SetWrapping(false);
        // The length includes the group separators. Up to six characters keep the built size,
        // since the factor is capped at 1; nine characters give 6 / 9, about two thirds of it.
        text->SetFontSize(_coinsFontSize * std::min(1.0f, FITTING_CHARACTERS / static_cast<float>(amount.size())));
        text->SetText(amount);
    }
}

void UIHudView::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // The flight is cancelled before the reference is dropped, so that its listener does not start
    // a level from a disposed view.
    if (_mainFuture) {
        _mainFuture->Cancel();
        _mainFuture.reset();
    }
    _signals.Clear();
    _coinsUpdated.Disconnect();
    // ShowCoins tests this pointer, so a call after disposal leaves the counter alone.
    _coins = nullptr;
    DisposableBehaviour::Dispose();
}

} // namespace twinspot
